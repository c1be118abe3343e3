// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/DateTimePicker.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <limits>

#include "common/core/Error.h"
#include "modules/tbo/tests/TboTestSupport.h"

namespace {

using tbo_test::At;
using tbo_test::Clock;
using Shows = TkvDateTimePicker::Shows;

// Types text over the picker's whole text and finishes the edit with Return.
void Type(TkvDateTimePicker& picker, const QString& text) {
  // With the whole text selected, the first key typed replaces it, so the old text does not mix
  // with the new.
  picker.selectAll();
  QTest::keyClicks(&picker, text);
  QTest::keyClick(&picker, Qt::Key_Return);
}

TEST(DateTimePicker, ShowsItsPartInTheRegionalFormatWithTheFullYear) {
  struct Case {
    QLocale locale;
    double value;
    const char* date;
    const char* time;
  };
  // Each value goes to a date picker and a time picker. US dates have no leading zeros in month
  // and day, yet the year takes four digits, so year 1 reads 0001.
  const Case cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), At(2006, 4, 16, Clock(16, 6, 50)),
       "4/16/2006", "4:06:50 PM"},
      {QLocale(QLocale::German, QLocale::Germany), At(2006, 4, 16, Clock(16, 6, 50)), "16.04.2006",
       "16:06:50"},
      {QLocale(QLocale::English, QLocale::UnitedStates), At(1, 1, 1), "1/1/0001", "12:00:00 AM"},
      {QLocale(QLocale::English, QLocale::UnitedStates), At(9999, 12, 31, Clock(23, 59, 59, 499)),
       "12/31/9999", "11:59:59 PM"},
      // Before 1899-12-30 the fraction still counts forward from midnight.
      {QLocale(QLocale::English, QLocale::UnitedStates), -0.75, "12/29/1899", "6:00:00 AM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    // Set before the pickers are built, as they are given no locale of their own.
    QLocale::setDefault(c.locale);
    const TkvDateTimePicker date(Shows::Date, c.value, nullptr);
    const TkvDateTimePicker time(Shows::Time, c.value, nullptr);
    EXPECT_EQ(date.text(), c.date);
    EXPECT_EQ(time.text(), c.time);
  }
  // The default locale is global to the process, so it must not stay at the last case's; the tests
  // below type and expect US texts such as 4/16/2006.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(DateTimePicker, RefusesValuesOutsideItsYearsAndKeepsItsOwn) {
  TkvDateTimePicker picker(Shows::Date, At(2006, 4, 16), nullptr);
  // The first two values lie just outside the calendar, 86.4 seconds before 0001-01-01 and at the
  // midnight that ends 9999-12-31.
  for (double refused :
       {At(1, 1, 1) - 0.001, At(9999, 12, 31) + 1, 1e300, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(refused);
    try {
      picker.SetValue(refused);
      // Unlike FAIL, ADD_FAILURE lets the test go on, so the value and text are still checked.
      ADD_FAILURE() << "accepted";
    } catch (const kv::Error& e) {
      EXPECT_STREQ(e.what(), "Failed to set calendar date or time");
    }
    // A refused SetValue must leave both the value and the shown text as they were.
    EXPECT_EQ(picker.Value(), At(2006, 4, 16));
    EXPECT_EQ(picker.text(), "4/16/2006");
  }
  // A picker never starts on a value it could not show.
  EXPECT_THROW(TkvDateTimePicker(Shows::Time, 1e300, nullptr), kv::Error);
}

TEST(DateTimePicker, TypedDateChangesTheDateAndKeepsTheTimeOfDay) {
  TkvDateTimePicker picker(Shows::Date, At(2006, 4, 16, Clock(16, 6, 50)), nullptr);
  Type(picker, "2/29/2004");
  EXPECT_EQ(picker.Value(), At(2004, 2, 29, Clock(16, 6, 50)));
  Type(picker, "1/1/0001");
  EXPECT_EQ(picker.Value(), At(1, 1, 1, Clock(16, 6, 50)));
  // Text that names no date from the years 1 to 9999 gives way to the value.
  for (const char* typed : {"2/29/2001", "13/1/2000", "1/1/10000", "1/1/0000", "", "x"}) {
    SCOPED_TRACE(typed);
    Type(picker, typed);
    EXPECT_EQ(picker.Value(), At(1, 1, 1, Clock(16, 6, 50)));
    EXPECT_EQ(picker.text(), "1/1/0001");
  }
  // A two-digit year is one of 1930 to 2029.
  Type(picker, "1/1/00");
  EXPECT_EQ(picker.Value(), At(2000, 1, 1, Clock(16, 6, 50)));
}

TEST(DateTimePicker, TypedTimeChangesTheTimeOfDayAndKeepsTheDate) {
  TkvDateTimePicker picker(Shows::Time, At(2006, 4, 16, Clock(16, 6, 50)), nullptr);
  Type(picker, "9:15:30 AM");
  EXPECT_EQ(picker.Value(), At(2006, 4, 16, Clock(9, 15, 30)));
  Type(picker, "11:45 PM");  // the short form without seconds is taken too
  EXPECT_EQ(picker.Value(), At(2006, 4, 16, Clock(23, 45)));
  EXPECT_EQ(picker.text(), "11:45:00 PM");
  // No day has an hour 25, so the last accepted time stays in both the value and the text.
  Type(picker, "25:00:00");
  EXPECT_EQ(picker.Value(), At(2006, 4, 16, Clock(23, 45)));
  EXPECT_EQ(picker.text(), "11:45:00 PM");
}

TEST(DateTimePicker, ReturnOnUnchangedTextKeepsTheMilliseconds) {
  TkvDateTimePicker picker(Shows::Time, At(2006, 4, 16, Clock(16, 6, 50, 750)), nullptr);
  // The text shows whole seconds only. Reading it back on Return would drop the 750 milliseconds,
  // so unchanged text must not touch the value.
  QTest::keyClick(&picker, Qt::Key_Return);
  EXPECT_EQ(picker.Value(), At(2006, 4, 16, Clock(16, 6, 50, 750)));
}

TEST(DateTimePicker, NowIsReadToTheMillisecond) {
  // A fixed QDateTime takes the place of the clock, so the result does not depend on when the test
  // runs.
  EXPECT_EQ(kv::DateTimeOf(QDateTime(QDate(2026, 12, 15), QTime(13, 45, 30, 250))),
            At(2026, 12, 15, Clock(13, 45, 30, 250)));
}

}  // namespace
