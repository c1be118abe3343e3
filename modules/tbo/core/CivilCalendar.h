// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kv::calendar {

// Proleptic Gregorian dates by day number (days since 1899-12-30), valid far
// beyond the years a date-time may name, so that arithmetic can step outside
// them first and be checked afterwards.
struct CivilDate {
  std::int64_t year = 1;
  int month = 1;
  int day = 1;
};

// |dayNumber| up to 2^53 and years of that order are safe.
std::int64_t DayNumber(const CivilDate& date);
CivilDate DateOfDayNumber(std::int64_t dayNumber);

bool IsLeapYear(std::int64_t year);
int DaysInMonth(std::int64_t year, int month);

}  // namespace kv::calendar
