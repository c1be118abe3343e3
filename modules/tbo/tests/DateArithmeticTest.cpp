// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/DateArithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "common/core/Error.h"
#include "modules/tbo/tests/TboTestSupport.h"

namespace {

using kv::DateTimeParts;
using kv::TimeUnit;
using tbo_test::At;
using tbo_test::Clock;

// Checks adding and subtracting counted units on date-times. The table tests encode a start, run
// one step through ExpectSteps and compare the decoded parts, so they see results to the nearest
// millisecond; several others compare the raw doubles exactly. Together they fix two families of
// units: seconds, minutes and hours use the full 64-bit count, while days to years use its low 32
// bits. Months and years are also bound to the years 1 to 9999, which days and weeks are not.
constexpr TimeUnit kAllUnits[] = {TimeUnit::Seconds, TimeUnit::Minutes, TimeUnit::Hours,
                                  TimeUnit::Days,    TimeUnit::Weeks,   TimeUnit::Months,
                                  TimeUnit::Years};

// One full turn of a 32-bit count: adding it to a count leaves the low 32 bits unchanged.
constexpr std::int64_t k2To32 = std::int64_t{1} << 32;

struct StepCase {
  const char* name;
  DateTimeParts from;
  std::int64_t count;
  TimeUnit unit;
  DateTimeParts expected;
};

// The step is a function pointer so that adding and subtracting can share the loop. ASSERT_TRUE
// returns from this helper, so the first result that cannot be decoded ends the rest of its table.
void ExpectSteps(const StepCase* begin, const StepCase* end,
                 double (*step)(double, std::int64_t, TimeUnit)) {
  for (const StepCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    // Decoding rounds to the nearest millisecond, which absorbs the tiny error of fractions such
    // as 1/86400 of a day.
    const auto result = kv::DecodeDateTime(step(kv::EncodeDateTime(c->from), c->count, c->unit));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c->expected);
  }
}

TEST(AddToDateTime, StepsEachUnit) {
  // A month or year step onto a day that does not exist takes the last day of that month: 31
  // January 2001 plus 1 month is 28 February. Steps may cross years: May 2001 less 14 months is
  // March 2000.
  const StepCase cases[] = {
      {"90 minutes", {2006, 4, 16, Clock(10, 0)}, 90, TimeUnit::Minutes,
       {2006, 4, 16, Clock(11, 30)}},
      {"1 second", {2006, 4, 16, Clock(10, 0)}, 1, TimeUnit::Seconds,
       {2006, 4, 16, Clock(10, 0, 1)}},
      {"an hour across midnight", {2006, 4, 16, Clock(23, 30)}, 1, TimeUnit::Hours,
       {2006, 4, 17, Clock(0, 30)}},
      {"a day of seconds", {2006, 4, 16, Clock(10, 4)}, 86400, TimeUnit::Seconds,
       {2006, 4, 17, Clock(10, 4)}},
      {"1 day", {2006, 4, 16, Clock(10, 4)}, 1, TimeUnit::Days, {2006, 4, 17, Clock(10, 4)}},
      {"1 week", {2006, 4, 16, Clock(10, 4)}, 1, TimeUnit::Weeks, {2006, 4, 23, Clock(10, 4)}},
      {"31 January + 1 month", {2001, 1, 31, Clock(13, 45)}, 1, TimeUnit::Months,
       {2001, 2, 28, Clock(13, 45)}},
      {"31 January of a leap year + 1 month", {2000, 1, 31, 0}, 1, TimeUnit::Months,
       {2000, 2, 29, 0}},
      {"29 February + 1 year", {2004, 2, 29, Clock(8, 0)}, 1, TimeUnit::Years,
       {2005, 2, 28, Clock(8, 0)}},
      {"29 February + 4 years", {2004, 2, 29, 0}, 4, TimeUnit::Years, {2008, 2, 29, 0}},
      {"31 March - 1 month", {2001, 3, 31, 0}, -1, TimeUnit::Months, {2001, 2, 28, 0}},
      {"15 May 2001 - 14 months", {2001, 5, 15, 0}, -14, TimeUnit::Months, {2000, 3, 15, 0}},
      {"15 November + 14 months", {2000, 11, 15, 0}, 14, TimeUnit::Months, {2002, 1, 15, 0}},
      {"15 January - 1 month", {2001, 1, 15, 0}, -1, TimeUnit::Months, {2000, 12, 15, 0}},
      {"12 months", {2001, 5, 15, 0}, -12, TimeUnit::Months, {2000, 5, 15, 0}},
      {"-1 second", {2006, 4, 16, 0}, -1, TimeUnit::Seconds, {2006, 4, 15, Clock(23, 59, 59)}},
      {"-1 minute", {2006, 4, 16, 0}, -1, TimeUnit::Minutes, {2006, 4, 15, Clock(23, 59)}},
      {"-1 hour", {2006, 4, 16, 0}, -1, TimeUnit::Hours, {2006, 4, 15, Clock(23, 0)}},
      {"-1 day", {2006, 4, 16, 0}, -1, TimeUnit::Days, {2006, 4, 15, 0}},
      {"-1 week", {2006, 4, 16, 0}, -1, TimeUnit::Weeks, {2006, 4, 9, 0}},
      {"-1 year", {2006, 4, 16, 0}, -1, TimeUnit::Years, {2005, 4, 16, 0}},
      // the time of day before day zero is kept as it is, not mirrored
      {"month from before day zero", {1899, 12, 29, Clock(6, 0)}, 1, TimeUnit::Months,
       {1900, 1, 29, Clock(6, 0)}},
      {"month back to before day zero", {1900, 1, 31, Clock(6, 0)}, -1, TimeUnit::Months,
       {1899, 12, 31, Clock(6, 0)}},
      {"hours across day zero", {1899, 12, 29, Clock(18, 0)}, 12, TimeUnit::Hours,
       {1899, 12, 30, Clock(6, 0)}},
  };
  ExpectSteps(std::begin(cases), std::end(cases), kv::AddToDateTime);
}

TEST(SubtractFromDateTime, IsTheMirrorOfAdding) {
  // A negative count moves forward here, and month ends are cut in that direction too: 31 January
  // 2001 minus -1 month is 28 February.
  const StepCase cases[] = {
      {"1 month", {2001, 3, 31, Clock(9, 0)}, 1, TimeUnit::Months, {2001, 2, 28, Clock(9, 0)}},
      {"14 months", {2001, 5, 15, 0}, 14, TimeUnit::Months, {2000, 3, 15, 0}},
      {"90 minutes", {2006, 4, 16, Clock(11, 30)}, 90, TimeUnit::Minutes,
       {2006, 4, 16, Clock(10, 0)}},
      {"-1 second adds", {2006, 4, 16, 0}, -1, TimeUnit::Seconds, {2006, 4, 16, Clock(0, 0, 1)}},
      {"-1 day adds", {2006, 4, 16, 0}, -1, TimeUnit::Days, {2006, 4, 17, 0}},
      {"-1 week adds", {2006, 4, 16, 0}, -1, TimeUnit::Weeks, {2006, 4, 23, 0}},
      {"-1 month adds", {2001, 1, 31, 0}, -1, TimeUnit::Months, {2001, 2, 28, 0}},
      {"-1 year adds", {2004, 2, 29, 0}, -1, TimeUnit::Years, {2005, 2, 28, 0}},
  };
  ExpectSteps(std::begin(cases), std::end(cases), kv::SubtractFromDateTime);
}

TEST(AddToDateTime, ZeroCountKeepsTheValueExactly) {
  // Equality is exact: a zero count must give back the very same double for each unit, also before
  // day zero and on the first and last calendar days.
  for (double t : {At(2006, 4, 16, Clock(16, 6, 50)), -0.75, At(1, 1, 1, 1), 2958465.999}) {
    for (TimeUnit unit : kAllUnits) {
      SCOPED_TRACE(testing::Message() << t << " unit " << static_cast<int>(unit));
      EXPECT_EQ(kv::AddToDateTime(t, 0, unit), t);
      EXPECT_EQ(kv::SubtractFromDateTime(t, 0, unit), t);
    }
  }
}

TEST(AddToDateTime, CalendarUnitsUseTheLow32BitsOfTheCount) {
  // The low 32 bits are read as a signed number: 2^32 - 1 has all of them set and counts as -1,
  // -2^32 + 2 counts as 2, and the int64 minimum has none of them set and counts as 0.
  const StepCase cases[] = {
      {"days, 2^32 + 1", {2006, 4, 16, 0}, k2To32 + 1, TimeUnit::Days, {2006, 4, 17, 0}},
      {"days, 2^32 is none", {2006, 4, 16, 0}, k2To32, TimeUnit::Days, {2006, 4, 16, 0}},
      {"days, 2^32 - 1 is -1", {2006, 4, 16, 0}, k2To32 - 1, TimeUnit::Days, {2006, 4, 15, 0}},
      {"weeks, -2^32 + 2", {2006, 4, 16, 0}, -k2To32 + 2, TimeUnit::Weeks, {2006, 4, 30, 0}},
      {"months, 5 * 2^32 + 1", {2001, 1, 31, 0}, 5 * k2To32 + 1, TimeUnit::Months,
       {2001, 2, 28, 0}},
      {"years, 2^32 - 1 is -1", {2004, 2, 29, 0}, k2To32 - 1, TimeUnit::Years, {2003, 2, 28, 0}},
      {"years, int64 minimum is none", {2004, 2, 29, 0}, std::numeric_limits<std::int64_t>::min(),
       TimeUnit::Years, {2004, 2, 29, 0}},
  };
  ExpectSteps(std::begin(cases), std::end(cases), kv::AddToDateTime);
}

TEST(SubtractFromDateTime, NegatesTheCountAfterTheCut) {
  // Negating before the cut would give the same dates in this table; the order matters only for
  // -2^31, which is tested after it.
  const StepCase cases[] = {
      {"days, 2^32 - 1 is -1, so one day later", {2006, 4, 16, 0}, k2To32 - 1, TimeUnit::Days,
       {2006, 4, 17, 0}},
      {"months, 2^32 + 1", {2001, 3, 31, 0}, k2To32 + 1, TimeUnit::Months, {2001, 2, 28, 0}},
  };
  ExpectSteps(std::begin(cases), std::end(cases), kv::SubtractFromDateTime);

  // -2^31 survives the cut; negated it must become +2^31, not wrap to itself.
  const double t = At(2006, 4, 16);
  const std::int64_t lowest32 = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(kv::SubtractFromDateTime(t, lowest32, TimeUnit::Days), t + 2147483648.0);
  // Seven times 2^31 does not fit 32 bits, so weeks must become days in a wider type. Whole
  // numbers of this size are exact in a double, hence the exact comparison.
  EXPECT_EQ(kv::SubtractFromDateTime(t, lowest32, TimeUnit::Weeks), t + 7 * 2147483648.0);
  EXPECT_EQ(kv::AddToDateTime(t, lowest32, TimeUnit::Days), t - 2147483648.0);
}

TEST(AddToDateTime, ClockUnitsUseTheWholeCount) {
  const double t = At(2006, 4, 16);
  // 2^32 + 1 seconds is 49710 days, 6 hours, 28 minutes and 17 seconds.
  const auto seconds = kv::DecodeDateTime(kv::AddToDateTime(t, k2To32 + 1, TimeUnit::Seconds));
  ASSERT_TRUE(seconds.has_value());
  EXPECT_EQ(*seconds, (DateTimeParts{2142, 5, 23, Clock(6, 28, 17)}));
  // Cut to 32 bits, 2^32 hours would be none. Here they are about 179 million days, far past the
  // year 9999, so the raw numbers are compared instead of decoded parts.
  EXPECT_EQ(kv::AddToDateTime(t, k2To32, TimeUnit::Hours), t + k2To32 / 24.0);

  for (std::int64_t count : {std::numeric_limits<std::int64_t>::max(),
                             std::numeric_limits<std::int64_t>::min()}) {
    for (TimeUnit unit : {TimeUnit::Seconds, TimeUnit::Minutes, TimeUnit::Hours}) {
      SCOPED_TRACE(testing::Message() << count << " unit " << static_cast<int>(unit));
      const double added = kv::AddToDateTime(t, count, unit);
      // The int64 minimum has no positive int64 counterpart, so negating it as a plain integer
      // would overflow; subtracting it must still move forward.
      const double subtracted = kv::SubtractFromDateTime(t, count, unit);
      EXPECT_TRUE(std::isfinite(added));
      EXPECT_EQ(std::signbit(added - t), count < 0);
      EXPECT_EQ(std::signbit(subtracted - t), count > 0);
    }
  }
}

TEST(AddToDateTime, ClockUnitsAgreeWithEachOther) {
  // In double precision about a quarter of these times come out differently by
  // seconds than by hours; extended precision makes an hour an hour.
  for (double t = At(2006, 4, 16); t < At(2006, 4, 17); t += 0.000123456789) {
    const double bySeconds = kv::AddToDateTime(t, 3600, TimeUnit::Seconds);
    // 3600 seconds, 60 minutes and 1 hour must round to the very same double, so no tolerance is
    // allowed.
    ASSERT_EQ(kv::AddToDateTime(t, 60, TimeUnit::Minutes), bySeconds) << t;
    ASSERT_EQ(kv::AddToDateTime(t, 1, TimeUnit::Hours), bySeconds) << t;
  }
}

TEST(AddToDateTime, MonthsAndYearsStayWithinTheYearsOneTo9999) {
  struct Case {
    const char* name;
    DateTimeParts from;
    std::int64_t count;
    TimeUnit unit;
    bool fits;
  };
  // Both ends of the calendar are tried just inside and just outside, by month and by year. The
  // 32-bit extremes cover sums such as 2000 + 2147483647, which is too large for an int and must
  // be refused, not wrapped into a valid year.
  const Case cases[] = {
      {"December 9999 is the last month", {9999, 11, 30, 0}, 1, TimeUnit::Months, true},
      {"past December 9999", {9999, 12, 15, 0}, 1, TimeUnit::Months, false},
      {"January of year 1 is the first month", {1, 2, 28, 0}, -1, TimeUnit::Months, true},
      {"before January of year 1", {1, 1, 31, 0}, -1, TimeUnit::Months, false},
      {"to 9999", {9998, 6, 1, 0}, 1, TimeUnit::Years, true},
      {"past 9999", {9999, 1, 1, 0}, 1, TimeUnit::Years, false},
      {"back to year 1", {2000, 1, 1, 0}, -1999, TimeUnit::Years, true},
      {"back past year 1", {2000, 1, 1, 0}, -2000, TimeUnit::Years, false},
      {"8000 years", {2000, 1, 1, 0}, 8000, TimeUnit::Years, false},
      {"most years", {2000, 1, 1, 0}, std::numeric_limits<std::int32_t>::max(), TimeUnit::Years,
       false},
      {"fewest years", {2000, 1, 1, 0}, std::numeric_limits<std::int32_t>::min(), TimeUnit::Years,
       false},
      {"most months", {2000, 1, 1, 0}, std::numeric_limits<std::int32_t>::max(),
       TimeUnit::Months, false},
      {"fewest months", {2000, 1, 1, 0}, std::numeric_limits<std::int32_t>::min(),
       TimeUnit::Months, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double t = kv::EncodeDateTime(c.from);
    // A step that fits only has to give a date that decodes; the exact dates are the business of
    // StepsEachUnit.
    if (c.fits)
      EXPECT_TRUE(kv::DecodeDateTime(kv::AddToDateTime(t, c.count, c.unit)).has_value());
    else
      tbo_test::ExpectDateEncodeError([&] { kv::AddToDateTime(t, c.count, c.unit); });
  }
}

TEST(AddToDateTime, DaysAndWeeksAreNotLimitedToTheCalendar) {
  // The picker, not the arithmetic, decides which dates it takes.
  EXPECT_EQ(kv::AddToDateTime(2958465, 1, TimeUnit::Days), 2958466);
  // -693593 is 0001-01-01, so the result lies a week before the first date that DecodeDateTime
  // accepts.
  EXPECT_EQ(kv::AddToDateTime(-693593, -1, TimeUnit::Weeks), -693600);
}

TEST(AddToDateTime, NonFiniteOrHugeDateTimesHaveNoMonths) {
  // A month step needs the parts of the date, and none of these values has any. The last two are
  // finite, but their day numbers lie far outside the calendar, and -1e300 does not even fit a
  // 64-bit integer.
  for (double t : {std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity(), -1e300, 1e17}) {
    SCOPED_TRACE(t);
    tbo_test::ExpectDateEncodeError([&] { kv::AddToDateTime(t, 1, TimeUnit::Months); });
    tbo_test::ExpectDateEncodeError([&] { kv::SubtractFromDateTime(t, 1, TimeUnit::Years); });
  }
}

TEST(AddToDateTime, RefusesAnUnknownUnit) {
  // The units run from 0 to 6, so 7 is the first value past Years.
  EXPECT_THROW(kv::AddToDateTime(0, 1, static_cast<TimeUnit>(7)), std::invalid_argument);
}

}  // namespace
