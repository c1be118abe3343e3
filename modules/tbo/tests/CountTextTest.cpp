// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/CountText.h"

#include <gtest/gtest.h>

#include "common/core/Error.h"

#include <limits>

namespace {

// Pins how count text is read: ParseCount yields a 64-bit value or zero, CountIsOutOfRange tells
// apart whole numbers that do not fit, and CountToMoveBy throws for those while taking other text
// as zero. IsCountText judges only the form, so a number too large still passes it.
TEST(ParseCount, ReadsWholeNumbersAndCountsAnythingElseAsZero) {
  struct Case {
    const char* text;
    std::int64_t count;
  };
  const Case cases[] = {
      {"1", 1},
      {"-1", -1},
      {"+5", 5},
      {"0", 0},
      {"007", 7},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"", 0},
      {"-", 0},
      {"+", 0},
      {"1e5", 0},
      {"1.0", 0},
      {"1,000", 0},
      {" 5", 0},
      {"5 ", 0},
      {"--1", 0},
      {"+-5", 0},
      {"++5", 0},
      {"0x10", 0},
      {"9223372036854775808", 0},
      {"-9223372036854775809", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kv::ParseCount(c.text), c.count);
  }
}

TEST(CountIsOutOfRange, OnlyWholeNumbersBeyondSixtyFourBits) {
  for (const char* text : {"9223372036854775808", "-9223372036854775809", "+99999999999999999999",
                           "-99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(kv::CountIsOutOfRange(text));
  }
  // Both 64-bit limits still fit. The last two texts have enough digits to overflow, but a stray
  // character makes them no whole number, so they are not out of range.
  for (const char* text : {"9223372036854775807", "-9223372036854775808", "1", "", "-", "1e99",
                           "99999999999999999999x", " 99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(kv::CountIsOutOfRange(text));
  }
}

TEST(CountToMoveBy, RefusesOnlyCountsBeyondSixtyFourBits) {
  EXPECT_EQ(kv::CountToMoveBy("-12"), -12);
  EXPECT_EQ(kv::CountToMoveBy("x"), 0);
  try {
    kv::CountToMoveBy("9223372036854775808");
    // FAIL leaves the test at once, so without the expected error the IsCountText checks below do
    // not run.
    FAIL() << "no error";
  } catch (const kv::Error& e) {
    EXPECT_STREQ(e.what(), "Failed to set calendar date or time");
  }
  EXPECT_TRUE(kv::IsCountText("9223372036854775808"));
  EXPECT_TRUE(kv::IsCountText("+5"));
  for (const char* text : {"", "-", "1e5", " 5", "5 days"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(kv::IsCountText(text));
  }
}

}  // namespace
