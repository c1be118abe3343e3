// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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

// A number both readers show: the name of our tag, the other reader's, and
// how far the two may be apart, in parts of the other's value.
struct SameNumber {
  const char* ours;
  const char* theirs;
  double relativeTolerance;
};

// The number in our display value against the other reader's, to within the
// tolerance or 0.05, whichever is more.
inline void ExpectNumberNear(const std::string& shown, double expected, double relativeTolerance) {
  const std::optional<double> number = NumberIn(shown);
  ASSERT_TRUE(number) << shown;
  EXPECT_NEAR(*number, expected, std::max(relativeTolerance * expected, 0.05)) << shown;
}

}  // namespace kv::tests
