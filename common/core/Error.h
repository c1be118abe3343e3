// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace kv {

// Every failure a user may see. what() is the text shown in the error report.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace kv
