// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/DecimalDigits.h"

#include "common/core/QuadScaling.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kv {
namespace {

// Whole numbers below 2^64, the common case of sizes and counts, exactly.
DecimalDigits ExpandWholeNumber(std::uint64_t n) {
  int pointPos = static_cast<int>(std::to_string(n).size());
  if (pointPos > 18) {
    // 19 or 20 digits: round away the last ones, ties to even.
    std::uint64_t divisor = pointPos == 19 ? 10 : 100;
    std::uint64_t q = n / divisor;
    const std::uint64_t r = n % divisor;
    if (r * 2 > divisor || (r * 2 == divisor && q % 2 == 1)) ++q;
    if (q == 1000000000000000000ULL) {
      q /= 10;
      ++pointPos;
    }
    n = q;
  }
  std::string digits = std::to_string(n);
  digits.resize(18, '0');
  return {digits, pointPos};
}

DecimalDigits ExpandWithPrintf(long double a) {
  DecimalDigits d;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", a);
  // buf is "d.ddddddddddddddddde[+-]x"
  d.digits.push_back(buf[0]);
  const char* p = buf + 2;
  while (*p != 'e') d.digits.push_back(*p++);
  d.pointPos = std::atoi(p + 1) + 1;
  return d;
}

constexpr std::uint64_t kTenTo17 = 100000000000000000ULL;
constexpr std::uint64_t kTenTo18 = 1000000000000000000ULL;

}  // namespace

DecimalDigits Expand18(long double x) {
  const long double a = std::fabs(x);
  if (a == 0) return {};
  if (a < 0x1p64L && a == std::floor(a)) return ExpandWholeNumber(static_cast<std::uint64_t>(a));
  // Scale into [1e17, 1e18) in quad precision: the scaling error stays near
  // 1e-13 of a unit in the last digit, so only a near-tie needs the exact path.
  int exponent = static_cast<int>(std::floor(std::log10(a)));
  Quad y = ScaleByPowerOfTen(static_cast<Quad>(a), 17 - exponent);
  if (y >= static_cast<Quad>(kTenTo18)) {
    y /= 10;
    ++exponent;
  } else if (y < static_cast<Quad>(kTenTo17)) {
    y *= 10;
    --exponent;
  }
  std::uint64_t n = static_cast<std::uint64_t>(y);
  const Quad fraction = y - static_cast<Quad>(n);
  if (fraction > static_cast<Quad>(0.5) - static_cast<Quad>(1e-6) &&
      fraction < static_cast<Quad>(0.5) + static_cast<Quad>(1e-6))
    return ExpandWithPrintf(a);
  if (fraction > static_cast<Quad>(0.5)) ++n;
  if (n == kTenTo18) {
    n = kTenTo17;
    ++exponent;
  }
  return {std::to_string(n), exponent + 1};
}

}  // namespace kv
