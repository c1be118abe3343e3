// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

namespace kv {

// Nearest integer, an exact half going to the even neighbour, whatever the
// floating-point environment's rounding mode is.
inline long double RoundHalfEven(long double x) {
  const long double below = std::floor(x);
  const long double fraction = x - below;
  if (fraction < 0.5L) return below;
  if (fraction > 0.5L) return below + 1;
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

// RoundHalfEven(x) limited to lo..hi; clamping before the conversion keeps
// huge quotients from overflowing the int.
inline int RoundHalfEvenClamped(long double x, int lo, int hi) {
  const long double rounded = RoundHalfEven(x);
  if (rounded < lo) return lo;
  if (rounded > hi) return hi;
  return static_cast<int>(rounded);
}

// numerator / denominator to the nearest integer, an exact half to the even
// one, in whole numbers: no quotient of small integers is ever taken for a
// half it is not. numerator >= 0, denominator > 0.
inline std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t quotient = numerator / denominator;
  const std::int64_t twiceRest = 2 * (numerator % denominator);
  if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0)) return quotient + 1;
  return quotient;
}

}  // namespace kv
