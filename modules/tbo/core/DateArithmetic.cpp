// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/DateArithmetic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/core/Error.h"
#include "modules/tbo/core/CivilCalendar.h"
#include "modules/tbo/core/DateTime.h"

namespace kv {
namespace {

// Whole numbers of days are exact below this; far above the last year, too.
constexpr double kExactDayLimit = 9007199254740992.0;  // 2^53

[[noreturn]] void ThrowInvalidDate() { throw Error("Invalid argument to date encode"); }

// Works in whole clock units and divides once at the end: 1.5 days plus 6 hours is (36 + 6) / 24 =
// 1.75.
double AddClockUnits(double t, long double count, long double unitsPerDay) {
  return static_cast<double>((static_cast<long double>(t) * unitsPerDay + count) / unitsPerDay);
}

double AddMonths(double t, std::int64_t months) {
  // Written as a negated comparison so that NaN is refused too; the cast to int64 below needs a
  // finite value in range.
  if (!(std::fabs(t) < kExactDayLimit)) ThrowInvalidDate();
  // Floor, not a cut toward zero, keeps the time of day positive before the epoch: -1.25 is day -2
  // plus 0.75.
  const double dayNumber = std::floor(t);
  const calendar::CivilDate from = calendar::DateOfDayNumber(static_cast<std::int64_t>(dayNumber));

  std::int64_t year = from.year + months / 12;
  int month = from.month + static_cast<int>(months % 12);
  // The remainder has the sign of months and stays below 12 in size, so one step is enough:
  // November plus 14 months gives month 13, then January two years on.
  if (month < 1 || month > 12) {
    const int step = months >= 0 ? 1 : -1;
    year += step;
    month -= 12 * step;
  }
  if (year < kFirstYear || year > kLastYear) ThrowInvalidDate();
  const int day = std::min(from.day, calendar::DaysInMonth(year, month));
  return static_cast<double>(calendar::DayNumber({year, month, day})) + (t - dayNumber);
}

// sign is +1 or -1; applying it to the widened or cut count rather than to
// the int64 keeps every count representable.
double Shift(double t, std::int64_t count, int sign, TimeUnit unit) {
  const long double wide = sign * static_cast<long double>(count);
  // A count of 4294967297 is cut to 1 here. Widening before the sign is applied lets -2147483648
  // be negated.
  const std::int64_t cut = sign * std::int64_t{static_cast<std::int32_t>(count)};
  switch (unit) {
    case TimeUnit::Seconds: return AddClockUnits(t, wide, 86400);
    case TimeUnit::Minutes: return AddClockUnits(t, wide, 1440);
    case TimeUnit::Hours: return AddClockUnits(t, wide, 24);
    case TimeUnit::Days: return t + static_cast<double>(cut);
    case TimeUnit::Weeks: return t + static_cast<double>(7 * cut);
    case TimeUnit::Months: return AddMonths(t, cut);
    case TimeUnit::Years: return AddMonths(t, 12 * cut);
  }
  throw std::invalid_argument("unknown time unit");
}

}  // namespace

double AddToDateTime(double t, std::int64_t count, TimeUnit unit) {
  return Shift(t, count, 1, unit);
}

double SubtractFromDateTime(double t, std::int64_t count, TimeUnit unit) {
  return Shift(t, count, -1, unit);
}

}  // namespace kv
