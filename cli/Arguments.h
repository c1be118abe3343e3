// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

#include "common/core/Separators.h"

namespace kvcli {

// An argument the calculator cannot take: the argument's name and why. The
// program's own line reader gives up on it and leaves the line to the
// parser, which reports it as a usage error.
struct ArgumentError : std::runtime_error {
  ArgumentError(const std::string& argument, const std::string& why)
      : std::runtime_error(why), name(argument) {}
  std::string name;
};

// Refuses (ArgumentError) a text that is no decimal number with the
// regional decimal separator, where the window would silently read 0.
void RequireNumber(const std::string& name, const std::string& text, const kv::Separators& sep);

}  // namespace kvcli
