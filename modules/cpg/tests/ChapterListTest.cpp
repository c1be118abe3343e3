// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/core/ChapterList.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Pins down the time arithmetic, first for one time code and then for whole lists. The formatting
// cases feed FormatChapterTime directly; the list tests go through BuildChapterList and so cover
// generation and formatting together. Several inputs lie outside the ranges the settings allow,
// because these functions take any int.
TEST(FormatChapterTime, RendersTimeCodes) {
  struct Case {
    int milliseconds;
    int decimals;
    const char* expected;
  };
  // The extremes check the carry between units: 2147483647 ms is 596 h, 31 min, 23 s and 647 ms,
  // and INT_MIN has a magnitude one higher, hence 648. The sign comes from the time and not from
  // the digits shown, so -1 ms with one decimal is "-00:00:00.0".
  const Case cases[] = {
      {0, 0, "00:00:00"},
      {0, 3, "00:00:00.000"},
      {4000, 3, "00:00:04.000"},
      {4000, 0, "00:00:04"},
      {4050, 2, "00:00:04.05"},
      // the fraction is cut, never rounded up
      {4567, 1, "00:00:04.5"},
      {4999, 2, "00:00:04.99"},
      {4999, 0, "00:00:04"},
      {4005, 3, "00:00:04.005"},
      {4005, 2, "00:00:04.00"},
      {4005, 1, "00:00:04.0"},
      {59999, 3, "00:00:59.999"},
      {60000, 3, "00:01:00.000"},
      {599000, 0, "00:09:59"},
      {600000, 0, "00:10:00"},
      {2880000, 3, "00:48:00.000"},
      {3599999, 3, "00:59:59.999"},
      {3600000, 3, "01:00:00.000"},
      {36000000, 1, "10:00:00.0"},
      // hours are not wrapped at a day
      {86400000, 0, "24:00:00"},
      {INT_MAX, 3, "596:31:23.647"},
      // decimals outside 0..3 behave as the nearest end
      {4567, -1, "00:00:04"},
      {4567, 7, "00:00:04.567"},
      {4567, INT_MIN, "00:00:04"},
      {4567, INT_MAX, "00:00:04.567"},
      // negative times keep their magnitude and show a sign
      {-4567, 3, "-00:00:04.567"},
      {-1, 1, "-00:00:00.0"},
      {INT_MIN, 3, "-596:31:23.648"},
  };
  for (const auto& c : cases) {
    // Names the failing row by its inputs, as the rows have no title.
    SCOPED_TRACE(testing::Message() << c.milliseconds << " ms, " << c.decimals << " decimals");
    EXPECT_EQ(kv::FormatChapterTime(c.milliseconds, c.decimals), c.expected);
  }
}

using Lines = std::vector<std::string>;

// The list as the panel and the command line show it.
Lines TimeCodes(int beginAt, int interval, int chapters, int decimals) {
  return kv::ChapterTimeCodes(kv::GenerateChapterPoints(beginAt, interval, chapters, decimals));
}

TEST(ChapterTimeCodes, DefaultsGiveTheZeroPointAndNineChapters) {
  EXPECT_EQ(TimeCodes(4000, 3000, 10, 3),
            (Lines{"00:00:00.000", "00:00:04.000", "00:00:07.000", "00:00:10.000", "00:00:13.000", "00:00:16.000",
                   "00:00:19.000", "00:00:22.000", "00:00:25.000", "00:00:28.000"}));
}

TEST(ChapterTimeCodes, EdgesOfTheInputs) {
  struct Case {
    const char* name;
    int beginAt, interval, chapters, decimals;
    Lines expected;
  };
  const Case cases[] = {
      {"one chapter is the zero point alone", 4000, 3000, 1, 3, {"00:00:00.000"}},
      {"zero point without decimals", 4000, 3000, 2, 0, {"00:00:00", "00:00:04"}},
      {"zero point with two decimals", 4050, 3000, 2, 2, {"00:00:00.00", "00:00:04.05"}},
      {"begin at 0 repeats the zero point", 0, 3000, 3, 3,
       {"00:00:00.000", "00:00:00.000", "00:00:03.000"}},
      {"interval 0 repeats begin at", 4000, 0, 4, 1,
       {"00:00:00.0", "00:00:04.0", "00:00:04.0", "00:00:04.0"}},
      {"no chapters still gives the zero point", 4000, 3000, 0, 3, {"00:00:00.000"}},
      {"negative chapters still give the zero point", 4000, 3000, -5, 3, {"00:00:00.000"}},
      {"negative interval counts down", 4000, -3000, 4, 0,
       {"00:00:00", "00:00:04", "00:00:01", "-00:00:02"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TimeCodes(c.beginAt, c.interval, c.chapters, c.decimals), c.expected);
  }
}

TEST(ChapterTimeCodes, LargestInputsEndAtFortyEightMinutes) {
  const Lines lines = TimeCodes(30000, 30000, 97, 3);
  ASSERT_EQ(lines.size(), 97u);
  EXPECT_EQ(lines[1], "00:00:30.000");
  EXPECT_EQ(lines[95], "00:47:30.000");
  EXPECT_EQ(lines[96], "00:48:00.000");
}

TEST(ChapterTimeCodes, TimesBeyondIntAreNotWrapped) {
  // INT_MAX + 2 * INT_MAX ms would wrap to a negative int.
  const Lines lines = TimeCodes(INT_MAX, INT_MAX, 4, 3);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "596:31:23.647");
  EXPECT_EQ(lines[2], "1193:02:47.294");
  EXPECT_EQ(lines[3], "1789:34:10.941");

  const Lines down = TimeCodes(INT_MIN, INT_MIN, 3, 0);
  EXPECT_EQ(down[2], "-1193:02:47");
}

}  // namespace
