// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the three number formatters against literal texts. A table runs each value through both
// FormatFixedDecimals and FormatGeneral, and separate tests cover the caller's separators, the
// scientific fallback and grouped whole numbers. In Separators the decimal mark comes first and
// the grouping mark second.
const kv::Separators kDot{".", ","};
const kv::Separators kComma{",", "."};
const kv::Separators kNoGroups{".", ""};

struct FormatCase {
  long double x;
  const char* fixed;
  const char* general;
};

class NumberFormatTable : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTable, RendersBothWays) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(kv::FormatFixedDecimals(c.x, kDot), c.fixed);
  EXPECT_EQ(kv::FormatGeneral(c.x, kDot), c.general);
}

// The values sit around the points where the form changes. Fixed turns scientific at 1e18 and then
// shows up to 18 digits. General does so for 0.00001 but not 0.0001, and for whole parts of more
// than 15 digits: 2^50 = 1125899906842624 has 16 and becomes 1.12589990684262E15, while 2^43 with
// 13 stays plain.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberFormatTable,
    testing::Values(
        FormatCase{0, "0.00", "0"}, FormatCase{1, "1.00", "1"}, FormatCase{8, "8.00", "8"},
        FormatCase{1234.567L, "1,234.57", "1234.567"},
        FormatCase{0.125L, "0.13", "0.125"},  // ties go away from zero
        FormatCase{0.005L, "0.01", "0.005"}, FormatCase{-0.005L, "-0.01", "-0.005"},
        FormatCase{-0.001L, "0.00", "-0.001"},  // no sign when it rounds to zero
        FormatCase{1.0L / 1024, "0.00", "0.0009765625"},
        FormatCase{8.0L / 1024, "0.01", "0.0078125"},
        FormatCase{9.999L, "10.00", "9.999"},  // carry adds a digit
        FormatCase{0.0001L, "0.00", "0.0001"}, FormatCase{0.00001L, "0.00", "1E-5"},
        FormatCase{std::ldexp(1.0L, -20), "0.00", "9.5367431640625E-7"},
        FormatCase{std::ldexp(1.0L, -30), "0.00", "9.31322574615479E-10"},
        FormatCase{std::ldexp(1.0L, 43), "8,796,093,022,208.00", "8796093022208"},
        FormatCase{std::ldexp(1.0L, 50), "1,125,899,906,842,624.00", "1.12589990684262E15"},
        FormatCase{1e15L, "1,000,000,000,000,000.00", "1E15"},
        FormatCase{1e18L, "1E18", "1E18"},
        FormatCase{std::ldexp(1.0L, 63), "9.22337203685477581E18", "9.22337203685478E18"},
        FormatCase{999999999999999999.0L, "999,999,999,999,999,999.00", "1E18"},
        FormatCase{-8192, "-8,192.00", "-8192"}, FormatCase{1e-300L, "0.00", "1E-300"},
        FormatCase{1e300L, "1E300", "1E300"}, FormatCase{-2.5e-9L, "0.00", "-2.5E-9"},
        FormatCase{HUGE_VALL, "INF", "INF"}, FormatCase{-HUGE_VALL, "-INF", "-INF"},
        FormatCase{std::nanl(""), "NAN", "NAN"}));

TEST(NumberFormat, SeparatorsComeFromTheCaller) {
  EXPECT_EQ(kv::FormatFixedDecimals(1572864, kComma), "1.572.864,00");
  EXPECT_EQ(kv::FormatFixedDecimals(1572864, kNoGroups), "1572864.00");
  EXPECT_EQ(kv::FormatGeneral(0.125L, kComma), "0,125");
  EXPECT_EQ(kv::FormatGeneral(std::ldexp(1.0L, 63), kComma), "9,22337203685478E18");
  // In scientific form only the decimal mark is used, as a single digit stands before it.
  EXPECT_EQ(kv::FormatFixedDecimals(std::ldexp(1.0L, 63), kComma), "9,22337203685477581E18");
}

TEST(NumberFormat, ScientificFallbackOfFixedDecimalsHasTwoExponentDigitsAtLeast) {
  // A mantissa without further digits drops the decimal mark as well.
  EXPECT_EQ(kv::FormatFixedDecimals(1e19L, kDot), "1E19");
  EXPECT_EQ(kv::FormatFixedDecimals(1e123L, kDot), "1E123");
  EXPECT_EQ(kv::FormatFixedDecimals(-1e19L, kDot), "-1E19");
}

TEST(NumberFormat, WholeNumbersAreGroupedByThreesWithTheirSign) {
  EXPECT_EQ(kv::FormatGroupedInteger(0, kDot), "0");
  EXPECT_EQ(kv::FormatGroupedInteger(999, kDot), "999");
  EXPECT_EQ(kv::FormatGroupedInteger(4096, kDot), "4,096");
  // Groups are counted from the right and the sign is no digit: 1, 234, 567.
  EXPECT_EQ(kv::FormatGroupedInteger(-1234567, kComma), "-1.234.567");
  EXPECT_EQ(kv::FormatGroupedInteger(4096, kNoGroups), "4096");
  // The magnitude, 2^63, is one more than the largest long long, so negating this value as a
  // signed number would overflow.
  EXPECT_EQ(kv::FormatGroupedInteger(std::numeric_limits<long long>::min(), kDot),
            "-9,223,372,036,854,775,808");
}

}  // namespace
