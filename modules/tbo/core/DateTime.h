// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace kv {

// Date-times are days since 1899-12-30 00:00 in the proleptic Gregorian
// calendar, the time of day being the fraction. The count is linear on both
// sides of day 0: 06:00 on 1899-12-29 is -0.75 (day -1 plus a quarter), so the
// difference of two date-times is always the time between them.

// The first and last dates a date-time may name: 0001-01-01 and 9999-12-31.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

struct DateTimeParts {
  int year = kFirstYear;
  int month = 1;
  int day = 1;
  int millisecondOfDay = 0;

  bool operator==(const DateTimeParts&) const = default;
};

// Throws kv::Error("Invalid argument to date encode") for a year outside
// kFirstYear..kLastYear or a month or day that does not exist.
double EncodeDate(int year, int month, int day);

// The date (validated as by EncodeDate) plus the milliseconds as a fraction of
// a day; milliseconds outside one day simply run into the days around it.
double EncodeDateTime(const DateTimeParts& parts);

// To the nearest millisecond. Empty when t is not finite or its date lies
// outside kFirstYear..kLastYear.
std::optional<DateTimeParts> DecodeDateTime(double t);

// DecodeDateTime's parts of a date-time about to be shown; one that cannot be
// shown raises kv::Error("Failed to set calendar date or time").
DateTimeParts PartsToShow(double t);

// The date of dateSource at the time of day of timeSource: how an occasion's
// date and time pickers become one value, and how a picker takes over the
// other part of a value.
double CombineDateAndTime(double dateSource, double timeSource);

}  // namespace kv
