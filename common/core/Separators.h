// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kv {

// The regional number separators, passed into the cores as plain values.
// thousands may be empty: then digit groups are written without a separator.
struct Separators {
  std::string decimal = ".";
  std::string thousands = ",";
};

}  // namespace kv
