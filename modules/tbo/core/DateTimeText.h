// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "modules/tbo/core/CivilCalendar.h"

namespace kv {

// How the regional settings write a date: the short date format in Qt's
// letters (d, M and y fields; text in single quotes and every other character
// literal) and the names of the twelve months, abbreviated and in full.
struct DateWriting {
  std::string format;
  std::array<std::string, 12> shortMonths;
  std::array<std::string, 12> longMonths;
};

// How they write a time of day: the long time format in Qt's letters (h, H,
// m, s, z, AP, t) and the words for the two halves of the day.
struct TimeWriting {
  std::string format;
  std::string am;
  std::string pm;
};

// A date as a user types or pastes it (UTF-8, white space around it ignored):
// the day, the month and the year in the order of the regional format, with
// one or two digits for the day and the month, or a month's name, and one to
// four digits for the year, separated by the format's own punctuation or
// blanks ("1.1.2001", "01.01.99" and "5.3.21" where the format is
// dd.MM.yyyy); or the ISO form yyyy-MM-dd. Nothing for text that names no
// date from the years 1 to 9999.
std::optional<calendar::CivilDate> ReadDate(std::string_view text, const DateWriting& writing);

// A time of day as a user types or pastes it: hours and minutes, and seconds
// if wanted, separated by the format's punctuation or ":" ("9:05",
// "9:05:07", "16:06:50"); with the word for either half of the day the hours
// run from 1 to 12, without it from 0 to 23, so the ISO form HH:mm[:ss] is
// read everywhere. Milliseconds since midnight, or nothing for text that is
// no time of day.
std::optional<int> ReadTimeOfDay(std::string_view text, const TimeWriting& writing);

// The year a year written with one or two digits stands for.
int FullYearOfTwoDigits(int year);

}  // namespace kv
