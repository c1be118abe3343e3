// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/SpanLines.h"

#include <gtest/gtest.h>

#include "modules/tbo/core/DateArithmetic.h"
#include "modules/tbo/core/TimeUnit.h"
#include "modules/tbo/tests/TboTestSupport.h"

namespace {

using Lines = std::vector<std::string>;
using tbo_test::At;
using tbo_test::Clock;

// Checks the lines that give the time between two date-times in seven units: the figures, their
// order, the separators and the label padding. Expected lines are compared whole, so the blanks
// that pad a label count too.
const kv::Separators kEnglish{".", ","};

TEST(SpanLines, ListsALeapYearInSevenUnits) {
  // 366 days are 366 * 86400 = 31,622,400 seconds, 366 / 30.4375 = 12.02 months and 366 / 365.25 =
  // 1.00 years.
  const Lines expected{"31,622,400.00 seconds ", "527,040.00 minutes ", "8,784.00 hours   ",
                       "366.00 days    ",        "52.29 weeks   ",      "12.02 months  ",
                       "1.00 years   "};
  const double t1 = At(2000, 1, 1);
  const double t2 = At(2001, 1, 1);
  EXPECT_EQ(kv::SpanLines(t1, t2, kEnglish), expected);
  EXPECT_EQ(kv::SpanLines(t2, t1, kEnglish), expected);
}

TEST(SpanLines, OneDayApart) {
  // A day is 1/7 = 0.14 weeks, and its 0.0027 years round to 0.00.
  EXPECT_EQ(kv::SpanLines(At(2006, 4, 16, Clock(10, 4)), At(2006, 4, 17, Clock(10, 4)), kEnglish),
            (Lines{"86,400.00 seconds ", "1,440.00 minutes ", "24.00 hours   ", "1.00 days    ",
                   "0.14 weeks   ", "0.03 months  ", "0.00 years   "}));
}

TEST(SpanLines, SameOccasionIsZeroInEveryUnit) {
  const Lines lines = kv::SpanLines(-0.75, -0.75, kEnglish);
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], "0.00 " + kv::TimeUnitLabel(static_cast<kv::TimeUnit>(i)));
}

TEST(SpanLines, CountsLinearlyAcrossDayZero) {
  // Evening is -0.25 and morning 0.25, so half a day, 12 hours, lies between them.
  const double evening = At(1899, 12, 29, Clock(18, 0));
  const double morning = At(1899, 12, 30, Clock(6, 0));
  EXPECT_EQ(kv::SpanLines(evening, morning, kEnglish)[2], "12.00 hours   ");
  EXPECT_EQ(kv::SpanLines(At(1899, 12, 29, Clock(6, 0)), morning, kEnglish)[0],
            "86,400.00 seconds ");
  // Neither 1899 nor 1900 is a leap year, so this is 2 * 365 days.
  EXPECT_EQ(kv::SpanLines(At(1899, 1, 1), At(1901, 1, 1), kEnglish)[3], "730.00 days    ");
}

TEST(SpanLines, NinetyMinutesAfterOccasionPlus) {
  const double t1 = At(2006, 4, 16, Clock(10, 0));
  const double t2 = kv::AddToDateTime(t1, 90, kv::TimeUnit::Minutes);
  EXPECT_EQ(kv::SpanLines(t1, t2, kEnglish)[0], "5,400.00 seconds ");
}

TEST(SpanLines, UsesTheCallersSeparators) {
  // The decimal sign comes first and the thousands sign second, the reverse of kEnglish.
  const Lines lines = kv::SpanLines(At(2000, 1, 1), At(2001, 1, 1), kv::Separators{",", "."});
  EXPECT_EQ(lines[0], "31.622.400,00 seconds ");
  EXPECT_EQ(lines[4], "52,29 weeks   ");
}

TEST(TimeUnitLabel, PadsTheUnitNameToEightCharacters) {
  const char* const labels[] = {"seconds ", "minutes ", "hours   ", "days    ",
                                "weeks   ", "months  ", "years   "};
  for (int i = 0; i < kv::kTimeUnitCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kv::TimeUnitLabel(static_cast<kv::TimeUnit>(i)), labels[i]);
    // rfind with position 0 can match only at the start, so the label must begin with the listed
    // name.
    EXPECT_EQ(kv::TimeUnitLabel(static_cast<kv::TimeUnit>(i)).rfind(kv::TimeUnitNames()[i], 0),
              0u);
  }
}

}  // namespace
