// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace kv::tests {

// The first number in a display value, to compare with another reader's:
// "F2.8" 2.8, "42.3 mm" 42.3; "1/60 s" is 1/60.
inline std::optional<double> NumberIn(const std::string& text) {
  const auto start = text.find_first_of("0123456789");
  if (start == std::string::npos) return std::nullopt;
  std::size_t used = 0;
  double value = std::stod(text.substr(start), &used);
  if (text.compare(start + used, 1, "/") == 0) value /= std::stod(text.substr(start + used + 1));
  return value;
}

}  // namespace kv::tests
