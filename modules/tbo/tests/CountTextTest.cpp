// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/CountText.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

TEST(ReadCount, ReadsWholeSixtyFourBitNumbersAndParseCountTakesAnythingElseAsZero) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> count;
  };
  const Case cases[] = {
      {"1", 1},
      {"-1", -1},
      {"+5", 5},
      {"0", 0},
      {"007", 7},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      // Pasted: white space around it and a typeset minus sign, as the number fields read them.
      {" 5", 5},
      {"5 ", 5},
      {"12\n", 12},
      {"\t-3\r\n", -3},
      {"\u00a042\u202f", 42},
      {"\u22127", -7},
      {"", std::nullopt},
      {" \n", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"1e5", std::nullopt},
      {"1.0", std::nullopt},
      {"1,000", std::nullopt},
      {"1 000", std::nullopt},
      {"5 days", std::nullopt},
      {"--1", std::nullopt},
      {"+-5", std::nullopt},
      {"++5", std::nullopt},
      {"0x10", std::nullopt},
      // Beyond 64 bits: not a whole 64-bit number either.
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"-99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kv::ReadCount(c.text), c.count);
    EXPECT_EQ(kv::ParseCount(c.text), c.count.value_or(0));
  }
}

}  // namespace
