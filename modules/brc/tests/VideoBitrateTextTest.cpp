// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/brc/core/VideoBitrateText.h"

#include <gtest/gtest.h>

#include <climits>

namespace kv {
namespace {

// Checks the conversion between a slider position and its Mbps text in both directions. One table
// fixes the written form, a second sets apart text of the right shape from text that also holds a
// number, and a sweep confirms that what is written can be read back.
TEST(VideoBitrateText, WritesMbpsWithFourDecimalsAndAFullStop) {
  struct Case {
    int position;
    const char* text;
  };
  // At -100 the whole part is 0 and carries no sign, so the minus must be written separately.
  // INT_MIN has no positive counterpart in an int, so its digits cannot come from a plain
  // negation.
  const Case cases[] = {{45000, "4.5000"}, {100, "0.0100"},   {0, "0.0000"},
                        {99999, "9.9999"}, {89500, "8.9500"}, {7, "0.0007"},
                        {123456, "12.3456"}, {-100, "-0.0100"}, {INT_MIN, "-214748.3648"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(VideoBitrateText(c.position), c.text);
  }
}

TEST(ParseVideoBitrateText, ReadsOnlyTheFormItWrites) {
  struct Case {
    const char* text;
    std::optional<int> position;
    bool shape;
  };
  // The shape is six characters with a full stop in second place, whatever the rest. "4.50a0" has
  // it but yields no number, while "4.5" fails on both counts.
  const Case cases[] = {
      {"4.5000", 45000, true},       {"0.0100", 100, true},        {"9.9999", 99999, true},
      {"0.0000", 0, true},           {"", std::nullopt, false},    {"4.5", std::nullopt, false},
      {"4.50000", std::nullopt, false}, {"45.000", std::nullopt, false},
      {"4,5000", std::nullopt, false},  {"a.5000", std::nullopt, true},
      {"4.50a0", std::nullopt, true},   {"4.5 00", std::nullopt, true},
      {"+.5000", std::nullopt, true},   {"4.-500", std::nullopt, true},
      {"4.5e00", std::nullopt, true},   {"4..000", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseVideoBitrateText(c.text), c.position);
    EXPECT_EQ(HasVideoBitrateTextShape(c.text), c.shape);
  }
}

TEST(ParseVideoBitrateText, ReadsBackEveryTextOfTheRange) {
  // A step of 7 shares no factor with 10, so every final digit turns up without testing all 100000
  // positions.
  for (int position = 0; position <= 99999; position += 7) {
    EXPECT_EQ(ParseVideoBitrateText(VideoBitrateText(position)), position);
  }
}

}  // namespace
}  // namespace kv
