// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/DateTimeText.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace {

using kv::calendar::CivilDate;

const std::array<std::string, 12> kShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 12> kLongMonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The regional formats with the year in full, as the pickers show dates.
const kv::DateWriting kGerman{"dd.MM.yyyy", kShortMonths, kLongMonths};
const kv::DateWriting kAmerican{"M/d/yyyy", kShortMonths, kLongMonths};
const kv::DateWriting kSwedish{"yyyy-MM-dd", kShortMonths, kLongMonths};
const kv::DateWriting kPlain{"d MMM yyyy", kShortMonths, kLongMonths};  // the C locale's
const kv::DateWriting kHungarian{"yyyy. MM. dd.", kShortMonths, kLongMonths};

std::optional<std::tuple<int, int, int>> Ymd(const std::optional<CivilDate>& d) {
  if (!d) return std::nullopt;
  return std::tuple{static_cast<int>(d->year), d->month, d->day};
}

TEST(ReadDate, ShortFormsOfTheRegionalFormatAndTheIsoForm) {
  struct Case {
    const char* text;
    const kv::DateWriting& writing;
    std::optional<std::tuple<int, int, int>> date;
  };
  const Case cases[] = {
      {"16.04.2006", kGerman, std::tuple{2006, 4, 16}},
      {"1.1.2001", kGerman, std::tuple{2001, 1, 1}},
      {"01.01.99", kGerman, std::tuple{1999, 1, 1}},
      {"5.3.21", kGerman, std::tuple{2021, 3, 5}},
      {"5.3.1", kGerman, std::tuple{2001, 3, 5}},
      {"31.12.29", kGerman, std::tuple{2029, 12, 31}},
      {"1.1.30", kGerman, std::tuple{1930, 1, 1}},
      {"1.1.0001", kGerman, std::tuple{1, 1, 1}},
      {"1.1.999", kGerman, std::tuple{999, 1, 1}},
      {" 1. 1. 2001\n", kGerman, std::tuple{2001, 1, 1}},
      {"2001-01-05", kGerman, std::tuple{2001, 1, 5}},
      {"2001-1-5", kGerman, std::tuple{2001, 1, 5}},
      {"4/16/2006", kAmerican, std::tuple{2006, 4, 16}},
      {"4/16/06", kAmerican, std::tuple{2006, 4, 16}},
      {"12/31/9999", kAmerican, std::tuple{9999, 12, 31}},
      {"2/29/2004", kAmerican, std::tuple{2004, 2, 29}},
      {"1/1/00", kAmerican, std::tuple{2000, 1, 1}},
      {"2006-04-16", kAmerican, std::tuple{2006, 4, 16}},
      {"2006-04-16", kSwedish, std::tuple{2006, 4, 16}},
      {"21-3-5", kSwedish, std::tuple{2021, 3, 5}},
      {"16 Apr 2006", kPlain, std::tuple{2006, 4, 16}},
      {"16 apr 06", kPlain, std::tuple{2006, 4, 16}},
      {"16 April 2006", kPlain, std::tuple{2006, 4, 16}},
      {"16 4 2006", kPlain, std::tuple{2006, 4, 16}},
      {"2006. 04. 16.", kHungarian, std::tuple{2006, 4, 16}},
      {"2006.4.16", kHungarian, std::tuple{2006, 4, 16}},
      // No such date, or not in the years 1 to 9999.
      {"29.02.2001", kGerman, std::nullopt},
      {"31.04.2006", kGerman, std::nullopt},
      {"1.13.2001", kGerman, std::nullopt},
      {"0.1.2001", kGerman, std::nullopt},
      {"1.1.0000", kGerman, std::nullopt},
      {"1.1.10000", kGerman, std::nullopt},
      {"13/1/2000", kAmerican, std::nullopt},
      {"2001-02-30", kGerman, std::nullopt},
      // Not a date of this form.
      {"", kGerman, std::nullopt},
      {"x", kGerman, std::nullopt},
      {"1.1", kGerman, std::nullopt},
      {"1.1.2001.1", kGerman, std::nullopt},
      {"001.1.2001", kGerman, std::nullopt},
      {"1/1/2001", kGerman, std::nullopt},
      {"1.1.2001", kAmerican, std::nullopt},
      {"1x1x2001", kGerman, std::nullopt},
      {"Apr 16 2006", kPlain, std::nullopt},
      {"16 Foo 2006", kPlain, std::nullopt},
      {"16.Apr.2006", kGerman, std::tuple{2006, 4, 16}},
      {"Apr.16.2006", kGerman, std::nullopt},
      {"2001-01-05x", kGerman, std::nullopt},
      {"20001-01-05", kGerman, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + c.writing.format);
    EXPECT_EQ(Ymd(kv::ReadDate(c.text, c.writing)), c.date);
  }
}

TEST(ReadDate, TwoDigitYearsFallInNineteenThirtyToTwentyTwentyNine) {
  for (int yy = 0; yy < 100; ++yy) {
    SCOPED_TRACE(yy);
    const int year = kv::FullYearOfTwoDigits(yy);
    EXPECT_GE(year, 1930);
    EXPECT_LE(year, 2029);
    EXPECT_EQ(year % 100, yy);
  }
}

constexpr int Clock(int hour, int minute, int second = 0) {
  return ((hour * 60 + minute) * 60 + second) * 1000;
}

TEST(ReadTimeOfDay, ShortFormsTheHalvesOfTheDayAndTheIsoForm) {
  const kv::TimeWriting german{"HH:mm:ss", "AM", "PM"};
  const kv::TimeWriting american{"h:mm:ss AP", "AM", "PM"};
  const kv::TimeWriting finnish{"H.mm.ss", "ap.", "ip."};
  const kv::TimeWriting norwegian{"HH:mm:ss", "a.m.", "p.m."};
  const kv::TimeWriting korean{"AP h시 m분 s초", "오전", "오후"};
  struct Case {
    const char* text;
    const kv::TimeWriting& writing;
    std::optional<int> time;
  };
  const Case cases[] = {
      {"16:06:50", german, Clock(16, 6, 50)},
      {"9:05", german, Clock(9, 5)},
      {"9:05:07", german, Clock(9, 5, 7)},
      {"09:05", german, Clock(9, 5)},
      {"0:00", german, 0},
      {"23:59:59", german, Clock(23, 59, 59)},
      {" 9:05\n", german, Clock(9, 5)},
      {"9:05 PM", german, Clock(21, 5)},
      {"12:30", american, Clock(12, 30)},
      {"0:30", american, Clock(0, 30)},
      {"16:06:50", american, Clock(16, 6, 50)},
      {"4:06:50 PM", american, Clock(16, 6, 50)},
      {"12:00:00 AM", american, 0},
      {"12:15 PM", american, Clock(12, 15)},
      {"11:45 pm", american, Clock(23, 45)},
      {"9:15:30AM", american, Clock(9, 15, 30)},
      {"AM 9:15", american, Clock(9, 15)},
      {"9.05", finnish, Clock(9, 5)},
      {"9:05", finnish, Clock(9, 5)},
      {"16.06.50", finnish, Clock(16, 6, 50)},
      {"9:05 p.m.", norwegian, Clock(21, 5)},
      {"오후 4시 6분 50초", korean, Clock(16, 6, 50)},
      // No time of day.
      {"25:00:00", german, std::nullopt},
      {"24:00", german, std::nullopt},
      {"9:60", german, std::nullopt},
      {"9:05:60", german, std::nullopt},
      {"13:00 PM", american, std::nullopt},
      {"0:30 AM", american, std::nullopt},
      {"9", german, std::nullopt},
      {"905", german, std::nullopt},
      {"9:05:07:01", german, std::nullopt},
      {"009:05", german, std::nullopt},
      {"9:005", german, std::nullopt},
      {"9:05 AM PM", american, std::nullopt},
      {"9:05 xy", american, std::nullopt},
      {"9.05", german, std::nullopt},
      {"9/05", german, std::nullopt},
      {"", german, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + c.writing.format);
    EXPECT_EQ(kv::ReadTimeOfDay(c.text, c.writing), c.time);
  }
}

}  // namespace
