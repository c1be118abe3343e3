// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/CivilCalendar.h"

namespace kv::calendar {
namespace {

// The counting below runs in 400-year eras starting on 1 March 0000, which
// puts the leap day at the end of each counted year.
constexpr std::int64_t kDaysPerEra = 146097;
constexpr std::int64_t kDaysFromEpochToDayZero = 693899;  // 0000-03-01 is day -693899

// Integer division cuts toward zero, which would put years before 0 in the wrong era. One is taken
// off when the signs differ and a remainder is left: -1 by 400 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

std::int64_t DayNumber(const CivilDate& date) {
  const std::int64_t year = date.year - (date.month <= 2);
  const std::int64_t era = FloorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
  // The formula gives the days before each month counted from March: 0 for March, 155 / 5 = 31 for
  // April, 308 / 5 = 61 for May.
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * kDaysPerEra + dayOfEra - kDaysFromEpochToDayZero;
}

CivilDate DateOfDayNumber(std::int64_t dayNumber) {
  const std::int64_t z = dayNumber + kDaysFromEpochToDayZero;
  const std::int64_t era = FloorDiv(z, kDaysPerEra);
  const std::int64_t dayOfEra = z - era * kDaysPerEra;
  // Leap days are taken out before dividing by 365. The last term keeps the era's final day in
  // year 399: 146096 - 100 + 4 - 1 = 145999, just below 400 * 365.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The month must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace kv::calendar
