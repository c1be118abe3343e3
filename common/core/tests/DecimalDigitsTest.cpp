// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// printf works the digits out exactly; the fast expansion must agree with it.
std::string Reference(long double x) {
  char buf[64];
  // One digit before the point and 17 after it make the 18 digits to compare; fabs drops the sign.
  std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(x));
  std::string digits(1, buf[0]);
  // Skips the first digit and the point.
  const char* p = buf + 2;
  while (*p != 'e') digits.push_back(*p++);
  // The exponent counts from behind the first digit, the point position from before it: 1234.567
  // prints as 1.234567...e+03 and gives position 4.
  return digits + "@" + std::to_string(std::atoi(p + 1) + 1);
}

std::string Fast(long double x) {
  const kv::DecimalDigits d = kv::Expand18(x);
  return d.digits + "@" + std::to_string(d.pointPos);
}

TEST(Expand18, AgreesWithPrintfOnHardValues) {
  const long double values[] = {
      1, 8, 0.125L, 1234.567L, 999999999999999999.0L, 1e18L, std::ldexp(1.0L, 63),
      100000000000000000.5L,  // an exact tie: to even
      100000000000000001.5L, 0.5L, 1e-300L, LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN,
      std::ldexp(1.0L, 16383), std::ldexp(1.0L, -16445), 9.999999999999999995e3999L,
      1e4931L, 5e-4951L, 12345678901234567890.0L, 18446744073709551615.0L,
      9999999999999999995.0L, 9999999999999999950.0L};
  for (long double x : values) {
    SCOPED_TRACE(Reference(x));
    EXPECT_EQ(Fast(x), Reference(x));
    EXPECT_EQ(Fast(-x), Reference(x));
  }
  // Zero has no digits at all, so it cannot go in the table, where Reference would give eighteen
  // zeros.
  EXPECT_TRUE(kv::Expand18(0).digits.empty());
}

TEST(Expand18, AgreesWithPrintfAcrossTheWholeRange) {
  std::mt19937_64 rng(20261215);
  std::uniform_int_distribution<int> exponent(-16440, 16380);
  // The top bit is always set, so ldexp with exponent - 63 gives a value from 2^exponent up to
  // twice that.
  std::uniform_int_distribution<std::uint64_t> mantissa(1ULL << 63, ~0ULL);
  for (int i = 0; i < 20000; ++i) {
    const long double x = std::ldexp(static_cast<long double>(mantissa(rng)), exponent(rng) - 63);
    ASSERT_EQ(Fast(x), Reference(x)) << static_cast<double>(x);
  }
  // Short decimal integers and halves, where ties live.
  for (std::uint64_t n = 1; n < 200000; n += 7) {
    // For n from 10000 to 99999 the whole part has exactly 18 digits, so the half is a tie behind
    // a last digit of 0.
    const long double x = static_cast<long double>(n) * 1e13L + 0.5L;
    ASSERT_EQ(Fast(x), Reference(x)) << n;
  }
}

}  // namespace
