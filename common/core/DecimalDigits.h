// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kv {

// |x| as decimal digits and the count of digits before the decimal point
// (123.4 -> "1234", 3; 0.004 -> "4", -2). digits is empty for zero.
struct DecimalDigits {
  std::string digits;
  int pointPos = 0;
};

// |x| (finite) to 18 significant digits, rounded to nearest, ties to even.
// Exact like printf's %.17Le, but without its cost for huge and tiny
// exponents, where printf works through thousands of bits.
DecimalDigits Expand18(long double x);

}  // namespace kv
