// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/DateTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "common/core/Error.h"
#include "modules/tbo/tests/TboTestSupport.h"

namespace {

using kv::DateTimeParts;
using tbo_test::At;
using tbo_test::Clock;

// Checks the conversion between calendar dates and day numbers in both directions, and the joining
// of one value's date with another's time of day. Encoding is held to known day numbers and must
// refuse dates that do not exist; decoding is held to millisecond rounding and the limits of the
// calendar. A walk over the whole calendar then ties the two together. Several tests use times
// before day zero, where the fraction must still count forward from midnight.
TEST(EncodeDate, CountsDaysFromTheEndOf1899) {
  struct Case {
    int year, month, day;
    double dayNumber;
  };
  // 1900 has no 29 February, so 1 March is 2 + 31 + 28 = 61.
  const Case cases[] = {
      {1899, 12, 30, 0},       {1899, 12, 31, 1},       {1900, 1, 1, 2},
      {1899, 12, 29, -1},      {1899, 1, 1, -363},      {1900, 3, 1, 61},
      {1970, 1, 1, 25569},     {2000, 1, 1, 36526},     {2000, 3, 1, 36586},
      {2001, 1, 1, 36892},     {1, 1, 1, -693593},      {9999, 12, 31, 2958465},
      {1582, 10, 15, -115858}, {1582, 10, 4, -115869},  // no calendar reform gap
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
    EXPECT_EQ(kv::EncodeDate(c.year, c.month, c.day), c.dayNumber);
  }
}

TEST(EncodeDate, RefusesDatesThatDoNotExist) {
  struct Case {
    int year, month, day;
  };
  // 1900 is divisible by 100 but not by 400 and so is no leap year, while 2000 below is one. The
  // INT_MIN and INT_MAX entries must be refused before arithmetic on them can overflow.
  const Case cases[] = {{0, 12, 31},     {10000, 1, 1},  {2001, 0, 1},   {2001, 13, 1},
                        {2001, 1, 0},    {2001, 1, 32},  {2001, 2, 29},  {1900, 2, 29},
                        {2001, 4, 31},   {INT_MIN, 1, 1}, {INT_MAX, 1, 1}, {2001, INT_MAX, 1},
                        {2001, 1, INT_MIN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
    tbo_test::ExpectDateEncodeError([&] { kv::EncodeDate(c.year, c.month, c.day); });
  }
  EXPECT_NO_THROW(kv::EncodeDate(2000, 2, 29));
  EXPECT_NO_THROW(kv::EncodeDate(2004, 2, 29));
}

TEST(EncodeDateTime, IsLinearBeforeDayZero) {
  // Day -1 plus 6 hours is -1 + 0.25 = -0.75. Quarters and halves are exact in binary, so no
  // tolerance is needed.
  EXPECT_EQ(At(1899, 12, 29, Clock(6, 0)), -0.75);
  EXPECT_EQ(At(1899, 12, 29, Clock(18, 0)), -0.25);
  EXPECT_EQ(At(1899, 12, 30, Clock(12, 0)), 0.5);
  EXPECT_EQ(At(1899, 12, 28, Clock(12, 0)), -1.5);
}

TEST(DecodeDateTime, SplitsToTheNearestMillisecond) {
  struct Case {
    const char* name;
    double t;
    DateTimeParts expected;
  };
  // 1e-10 days is about 0.009 milliseconds, so such a time rounds up to midnight and the date must
  // move on with it.
  const Case cases[] = {
      {"day zero", 0, {1899, 12, 30, 0}},
      {"quarter to day zero", -0.75, {1899, 12, 29, Clock(6, 0)}},
      {"evening before day zero", -0.25, {1899, 12, 29, Clock(18, 0)}},
      {"noon", 36526.5, {2000, 1, 1, Clock(12, 0)}},
      {"a hair before midnight rounds up", 36527 - 1e-10, {2000, 1, 2, 0}},
      {"a hair before midnight, before day zero", -1e-10, {1899, 12, 30, 0}},
      {"first day", -693593, {1, 1, 1, 0}},
      {"last millisecond", 2958466 - 1.0 / 86400000, {9999, 12, 31, Clock(23, 59, 59, 999)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parts = kv::DecodeDateTime(c.t);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(*parts, c.expected);
  }
}

TEST(DecodeDateTime, IsEmptyOutsideTheYearsOneTo9999) {
  const double inf = std::numeric_limits<double>::infinity();
  // 1e-6 days is about 86 milliseconds, so the first value still falls on the day before
  // 0001-01-01 and is not pulled onto it.
  for (double t : {-693593 - 1e-6, -693594.0, 2958466 - 1e-10, 2958466.0, 1e300, -1e300, inf, -inf,
                   std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(kv::DecodeDateTime(t).has_value());
  }
}

TEST(PartsToShow, RefusesWhatCannotBeShown) {
  EXPECT_EQ(kv::PartsToShow(0.25), (kv::DateTimeParts{1899, 12, 30, 6 * 3600000}));
  try {
    kv::PartsToShow(2958466.0);
    FAIL() << "no error";
  } catch (const kv::Error& e) {
    EXPECT_STREQ(e.what(), "Failed to set calendar date or time");
  }
}

// Every day from 0001-01-01 to 9999-12-31 follows the one before it in the
// calendar and encodes back to its own number.
TEST(DecodeDateTime, WalksTheWholeCalendarDayByDay) {
  // A seed just before the calendar, so that 0001-01-01 passes as the January that follows a
  // December.
  DateTimeParts previous{0, 12, 31, 0};
  for (int n = -693593; n <= 2958465; ++n) {
    const auto parts = kv::DecodeDateTime(n);
    ASSERT_TRUE(parts.has_value()) << n;
    // These two conditions check only the form of the step; a month of the wrong length is caught
    // by encoding the date back.
    const bool nextDay = parts->year == previous.year && parts->month == previous.month &&
                         parts->day == previous.day + 1;
    const bool nextMonth = parts->day == 1 && ((parts->year == previous.year &&
                                                parts->month == previous.month + 1) ||
                                               (parts->year == previous.year + 1 &&
                                                parts->month == 1 && previous.month == 12));
    ASSERT_TRUE(nextDay || nextMonth) << previous << " -> " << *parts;
    ASSERT_EQ(kv::EncodeDate(parts->year, parts->month, parts->day), n) << *parts;
    previous = *parts;
  }
  EXPECT_EQ(previous, (DateTimeParts{9999, 12, 31, 0}));
}

TEST(CombineDateAndTime, TakesTheDateOfOneAndTheTimeOfTheOther) {
  const double date = At(2006, 4, 16, Clock(16, 6, 50));
  const double time = At(1985, 6, 1, Clock(10, 4));
  EXPECT_EQ(*kv::DecodeDateTime(kv::CombineDateAndTime(date, time)),
            (DateTimeParts{2006, 4, 16, Clock(10, 4)}));
  EXPECT_EQ(*kv::DecodeDateTime(kv::CombineDateAndTime(time, date)),
            (DateTimeParts{1985, 6, 1, Clock(16, 6, 50)}));
}

TEST(CombineDateAndTime, WorksOnBothSidesOfDayZero) {
  // The date of -0.25 is day -1, not day 0, so with 06:00 it gives -1 + 0.25.
  EXPECT_EQ(kv::CombineDateAndTime(At(1899, 12, 29, Clock(18, 0)), At(2006, 4, 16, Clock(6, 0))),
            -0.75);
  // The time of day in -0.25 is 0.75, counted from the midnight before it.
  EXPECT_EQ(kv::CombineDateAndTime(At(2000, 1, 1), At(1899, 12, 29, Clock(18, 0))), 36526.75);
}

TEST(CombineDateAndTime, KeepsAValueWhoseTimeAlreadyMatches) {
  // Equality is exact, so a matching time must not be rounded: 36526.4305555 holds a part finer
  // than a millisecond.
  for (double t : {36526.4305555, -0.75, -693592.123, 2958465.999}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(kv::CombineDateAndTime(t, t), t);
    EXPECT_EQ(kv::CombineDateAndTime(t, t - 17), t);
  }
}

}  // namespace
