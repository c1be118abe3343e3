// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/TfrmTBO.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/widgets/ResultList.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/Theme.h"
#include "modules/tbo/DateTimePicker.h"
#include "modules/tbo/tests/TboTestSupport.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/PasteKeys.h"
#include "tests/support/ShownPanel.h"

namespace {

using tbo_test::At;
using tbo_test::Clock;

// Drives the panel through its child widgets, looked up by object name, and checks occasions,
// result lines and reported errors. SetUp hosts the panel in a window, gives it a clock the test
// controls and initialises it, so a test starts with one Between calculation already done;
// TearDown closes it. A typical test sets both occasions, presses a button through Click or Move,
// then reads the date pickers and the result list. The enum values serve as combo box indexes, so
// their order must match the items there.
enum Unit { kSeconds, kMinutes, kHours, kDays, kWeeks, kMonths, kYears };

// The spans for 366 days, as 2000 is a leap year: 366 * 86,400 = 31,622,400 seconds and 366 / 7 =
// 52.29 weeks. Unit names are padded to eight characters, and the trailing spaces count in the
// comparisons.
const QStringList kYearApart{"31,622,400.00 seconds ", "527,040.00 minutes ", "8,784.00 hours   ",
                             "366.00 days    ",        "52.29 weeks   ",      "12.02 months  ",
                             "1.00 years   "};

class TfrmTBOTest : public kv::test::ShownPanelTest<TfrmTBO> {
 protected:
  void SetUp() override {
    Show({307, 294}, [this](TfrmTBO& panel) { panel.SetClock([this] { return now_; }); });
    // Typed dates are taken when the picker loses the focus, as in a real window.
    host_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    units_ = panel_->findChild<QComboBox*>("cbUnits");
    ASSERT_TRUE(value_ && units_ && result_);
  }
  TkvDateTimePicker* Picker(const char* name) const {
    auto* picker = panel_->findChild<TkvDateTimePicker*>(name);
    EXPECT_TRUE(picker) << name;
    return picker;
  }
  // An occasion set as a user sets it: its date picker and its time picker.
  void SetOccasion(int number, double dateTime) {
    Picker(number == 1 ? "dtpDate1" : "dtpDate2")->SetValue(dateTime);
    Picker(number == 1 ? "dtpTime1" : "dtpTime2")->SetValue(dateTime);
  }
  double Occasion(int number) const {
    return Picker(number == 1 ? "dtpDate1" : "dtpDate2")->Value();
  }
  void Click(const char* button) {
    auto* b = panel_->findChild<QPushButton*>(button);
    ASSERT_TRUE(b) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void Move(const char* button, const QString& count, int unit) {
    value_->setText(count);
    units_->setCurrentIndex(unit);
    Click(button);
  }

  QDateTime now_{QDate(2026, 12, 15), QTime(13, 45, 30, 250)};
  QComboBox* units_ = nullptr;
};

TEST_F(TfrmTBOTest, StartsWithTheFormValuesAndTheFirstBetweenAtTodaysTime) {
  EXPECT_EQ(QSize(panel_->WinMinWidth(), panel_->WinMinHeight()), QSize(315, 375));
  EXPECT_EQ(value_->text(), "1");
  EXPECT_EQ(value_->maxLength(), 20);
  EXPECT_TRUE(value_->AllowNegValue());
  EXPECT_FALSE(value_->AllowDecComma() || value_->AllowDecPoint());
  EXPECT_FALSE(value_->UD()->isVisible());
  EXPECT_EQ(panel_->FocusControl(), value_);
  QStringList items;
  for (int i = 0; i < units_->count(); ++i) items << units_->itemText(i);
  EXPECT_EQ(items,
            (QStringList{"seconds", "minutes", "hours", "days", "weeks", "months", "years"}));
  EXPECT_EQ(units_->currentIndex(), 0);
  EXPECT_FALSE(units_->isEditable());

  // The time of day of "now" went into occasion 2's time picker only; Between
  // merged both occasions into their date pickers.
  EXPECT_EQ(Picker("dtpTime2")->Value(), At(2006, 4, 16, Clock(13, 45, 30, 250)));
  EXPECT_EQ(Occasion(2), At(2006, 4, 16, Clock(13, 45, 30, 250)));
  EXPECT_EQ(Occasion(1), At(1980, 1, 1, Clock(10, 4)));
  EXPECT_EQ(Picker("dtpDate1")->text(), "1/1/1980");
  EXPECT_EQ(Picker("dtpTime1")->text(), "10:04:00 AM");
  EXPECT_EQ(Picker("dtpDate2")->text(), "4/16/2006");
  EXPECT_EQ(Picker("dtpTime2")->text(), "1:45:30 PM");
  ASSERT_EQ(result_->Lines().size(), 7);
  EXPECT_EQ(result_->Lines()[0], "829,626,090.25 seconds ");
  EXPECT_EQ(result_->Lines()[3], "9,602.15 days    ");
}

TEST_F(TfrmTBOTest, ControlsSitInThreeColumnsWithTheirNames) {
  struct Place {
    const char* name;
    QRect geometry;
    const char* accessibleName;
  };
  // Columns are 97 wide with gaps of 6, so they start at 3, 3 + 97 + 6 = 106 and 106 + 97 + 6 =
  // 209. The numbers hold for the size set in SetUp.
  const Place places[] = {
      {"btNow1", {3, 0, 97, 18}, "Occasion 1 now"},
      {"btReset", {106, 0, 97, 18}, "Reset"},
      {"btNow2", {209, 0, 97, 18}, "Occasion 2 now"},
      {"dtpDate1", {3, 25, 97, 21}, "Occasion 1 date"},
      {"nseValue", {106, 25, 97, 21}, "Count"},
      {"dtpDate2", {209, 25, 97, 21}, "Occasion 2 date"},
      {"dtpTime1", {3, 52, 97, 21}, "Occasion 1 time"},
      {"cbUnits", {106, 52, 97, 21}, "Unit"},
      {"dtpTime2", {209, 52, 97, 21}, "Occasion 2 time"},
      {"btCalcOcc1", {3, 79, 97, 18}, "Occasion -"},
      {"btCalcBtw", {106, 79, 97, 18}, "Between"},
      {"btCalcOcc2", {209, 79, 97, 18}, "Occasion +"},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    auto* w = panel_->findChild<QWidget*>(p.name);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->geometry(), p.geometry);
    // A button without its own accessible name is announced by its caption.
    auto* button = qobject_cast<QPushButton*>(w);
    const QString name =
        w->accessibleName().isEmpty() && button ? button->text() : w->accessibleName();
    EXPECT_EQ(name, p.accessibleName);
  }
  EXPECT_EQ(panel_->findChild<QPushButton*>("btNow1")->text(), "Now");
  EXPECT_FALSE(units_->accessibleDescription().isEmpty());
  EXPECT_EQ(result_->accessibleName(), "Result");
  EXPECT_EQ(result_->geometry().top(), 100);
  // QRect::bottom() is top + height - 1, so this means the list reaches the panel's last pixel
  // row.
  EXPECT_EQ(result_->geometry().bottom(), panel_->height() - 1);
  EXPECT_TRUE(result_->isReadOnly());
}

TEST_F(TfrmTBOTest, BetweenListsTheSevenSpansInEitherOrder) {
  struct Case {
    const char* name;
    double from, to;
    QStringList lines;
  };
  // The spans carry no sign, so swapping the occasions gives the same lines. For one day the
  // larger units round to two decimals: 1 / 7 gives 0.14 weeks, while a year's share is small
  // enough to show as 0.00.
  const Case cases[] = {
      {"2000 to 2001", At(2000, 1, 1), At(2001, 1, 1), kYearApart},
      {"2001 to 2000", At(2001, 1, 1), At(2000, 1, 1), kYearApart},
      {"one day apart",
       At(2006, 4, 16, Clock(16, 6, 50)),
       At(2006, 4, 17, Clock(16, 6, 50)),
       {"86,400.00 seconds ", "1,440.00 minutes ", "24.00 hours   ", "1.00 days    ",
        "0.14 weeks   ", "0.03 months  ", "0.00 years   "}},
      {"the same moment",
       At(2006, 4, 16),
       At(2006, 4, 16),
       {"0.00 seconds ", "0.00 minutes ", "0.00 hours   ", "0.00 days    ", "0.00 weeks   ",
        "0.00 months  ", "0.00 years   "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetOccasion(1, c.from);
    SetOccasion(2, c.to);
    Click("btCalcBtw");
    EXPECT_EQ(result_->Lines(), c.lines);
  }
}

TEST_F(TfrmTBOTest, BetweenMergesEachTimePickerIntoItsDatePicker) {
  SetOccasion(1, At(2000, 1, 1));
  SetOccasion(2, At(2000, 1, 2));
  auto* time1 = Picker("dtpTime1");
  time1->selectAll();
  QTest::keyClicks(time1, "6:00:00 PM");
  // Return finishes the edit, so the typed time is in the picker's value before the button is
  // pressed.
  QTest::keyClick(time1, Qt::Key_Return);
  Click("btCalcBtw");
  EXPECT_EQ(Occasion(1), At(2000, 1, 1, Clock(18, 0)));
  EXPECT_EQ(Picker("dtpDate1")->text(), "1/1/2000");
  // 18:00 to the following midnight is 6 hours. value() yields an empty string when the line is
  // absent, so a short list fails the comparison instead of stopping the run.
  EXPECT_EQ(result_->Lines().value(2), "6.00 hours   ");
}

TEST_F(TfrmTBOTest, OccasionButtonsMoveOneOccasionFromTheOther) {
  struct Case {
    const char* name;
    const char* button;
    double start;  // the occasion moved from
    QString count;
    int unit;
    double expected;  // the occasion moved
    QString firstLine;
  };
  // Month and year steps keep the day of the month where they can and otherwise fall back to the
  // month's last day: 31 January 2001 becomes 28 February, 28 days or 2,419,200 seconds later. A
  // negative count reverses the button's direction, and a lone "-" counts as zero.
  const Case cases[] = {
      {"90 minutes", "btCalcOcc2", At(2006, 4, 16, Clock(10, 0)), "90", kMinutes,
       At(2006, 4, 16, Clock(11, 30)), "5,400.00 seconds "},
      {"31 January plus a month", "btCalcOcc2", At(2001, 1, 31, Clock(9, 15)), "1", kMonths,
       At(2001, 2, 28, Clock(9, 15)), "2,419,200.00 seconds "},
      {"a leap day plus a year", "btCalcOcc2", At(2004, 2, 29), "1", kYears, At(2005, 2, 28),
       "31,536,000.00 seconds "},
      {"plus -1 day subtracts", "btCalcOcc2", At(2006, 4, 16, Clock(12, 0)), "-1", kDays,
       At(2006, 4, 15, Clock(12, 0)), "86,400.00 seconds "},
      {"a year back", "btCalcOcc1", At(2001, 1, 1), "1", kYears, At(2000, 1, 1), kYearApart[0]},
      {"minus 14 months", "btCalcOcc1", At(2001, 5, 15), "14", kMonths, At(2000, 3, 15),
       "36,806,400.00 seconds "},
      {"minus -1 week adds", "btCalcOcc1", At(2006, 4, 16), "-1", kWeeks, At(2006, 4, 23),
       "604,800.00 seconds "},
      {"minus 36 hours", "btCalcOcc1", At(2006, 4, 16), "36", kHours, At(2006, 4, 14, Clock(12, 0)),
       "129,600.00 seconds "},
      {"not a whole number copies", "btCalcOcc2", At(2006, 4, 16, Clock(8, 0)), "-", kDays,
       At(2006, 4, 16, Clock(8, 0)), "0.00 seconds "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Wrapped in QByteArray to compare the characters; two const char pointers would be compared
    // by address.
    const bool forward = QByteArray(c.button) == "btCalcOcc2";
    SetOccasion(forward ? 1 : 2, c.start);
    // The occasion to be moved starts at an unrelated moment, so a button that leaves it alone
    // cannot pass.
    SetOccasion(forward ? 2 : 1, At(1990, 6, 6, Clock(6, 6)));
    Move(c.button, c.count, c.unit);
    const int moved = forward ? 2 : 1;
    EXPECT_EQ(Occasion(moved), c.expected);
    // The time picker took the new time of day and kept its own date.
    auto* time = Picker(moved == 1 ? "dtpTime1" : "dtpTime2");
    EXPECT_EQ(time->Value(), kv::CombineDateAndTime(At(1990, 6, 6), c.expected));
    EXPECT_EQ(result_->Lines().value(0), c.firstLine);
  }
}

TEST_F(TfrmTBOTest, OccasionsReachTheFirstAndLastDayOfTheCalendar) {
  SetOccasion(1, At(1, 1, 1));
  // 1/1/0001 is day one of 3,652,059, so 3,652,058 steps land exactly on 12/31/9999.
  Move("btCalcOcc2", "3652058", kDays);
  EXPECT_EQ(Occasion(2), At(9999, 12, 31));
  EXPECT_EQ(Picker("dtpDate2")->text(), "12/31/9999");
  EXPECT_EQ(Picker("dtpDate1")->text(), "1/1/0001");
  EXPECT_EQ(result_->Lines().value(3), "3,652,058.00 days    ");
}

TEST_F(TfrmTBOTest, RefusedResultsAreReportedAndChangeNothing) {
  struct Case {
    const char* name;
    const char* button;
    QString count;
    int unit;
    QString message;
  };
  const Case cases[] = {
      {"beyond the last day", "btCalcOcc2", "4000000", kDays,
       "Failed to set calendar date or time"},
      {"before the first day", "btCalcOcc1", "9223372036854775807", kSeconds,
       "Failed to set calendar date or time"},
      {"most negative count", "btCalcOcc1", "-9223372036854775808", kSeconds,
       "Failed to set calendar date or time"},
      {"month past 9999", "btCalcOcc2", "100000", kMonths, "Invalid argument to date encode"},
      {"year before 1", "btCalcOcc1", "2006", kYears, "Invalid argument to date encode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetOccasion(1, At(2000, 1, 1));
    SetOccasion(2, At(2006, 4, 16, Clock(12, 0)));
    Click("btCalcBtw");
    const QStringList lines = result_->Lines();
    const QString time1 = Picker("dtpTime1")->text(), time2 = Picker("dtpTime2")->text();
    kv::test::ErrorCapture errors;
    Move(c.button, c.count, c.unit);
    EXPECT_EQ(errors.Messages(), QStringList{c.message});
    EXPECT_EQ(Occasion(1), At(2000, 1, 1));
    EXPECT_EQ(Occasion(2), At(2006, 4, 16, Clock(12, 0)));
    EXPECT_EQ(Picker("dtpTime1")->text(), time1);
    EXPECT_EQ(Picker("dtpTime2")->text(), time2);
    EXPECT_EQ(result_->Lines(), lines);
  }
}

TEST_F(TfrmTBOTest, NowSetsOneOccasionAndRecalculatesNothing) {
  const QStringList lines = result_->Lines();
  now_ = QDateTime(QDate(2026, 12, 15), QTime(8, 30, 15, 500));
  Click("btNow1");
  EXPECT_EQ(Occasion(1), At(2026, 12, 15, Clock(8, 30, 15, 500)));
  EXPECT_EQ(Picker("dtpTime1")->Value(), At(2026, 12, 15, Clock(8, 30, 15, 500)));
  EXPECT_EQ(Picker("dtpDate1")->text(), "12/15/2026");
  EXPECT_EQ(Picker("dtpTime1")->text(), "8:30:15 AM");
  EXPECT_EQ(result_->Lines(), lines);
  // One day later at the same time of day, which makes the final Between come out at exactly 24
  // hours.
  now_ = QDateTime(QDate(2026, 12, 16), QTime(8, 30, 15, 500));
  Click("btNow2");
  EXPECT_EQ(Occasion(2), At(2026, 12, 16, Clock(8, 30, 15, 500)));
  EXPECT_EQ(result_->Lines(), lines);
  Click("btCalcBtw");
  EXPECT_EQ(result_->Lines().value(2), "24.00 hours   ");
}

TEST_F(TfrmTBOTest, ResetRestoresCountAndUnitOnly) {
  Move("btCalcOcc2", "-250", kWeeks);
  const QStringList lines = result_->Lines();
  const double occasion2 = Occasion(2);
  Click("btReset");
  EXPECT_EQ(value_->text(), "1");
  EXPECT_EQ(units_->currentText(), "seconds");
  EXPECT_EQ(result_->Lines(), lines);
  EXPECT_EQ(Occasion(2), occasion2);
}

TEST_F(TfrmTBOTest, ChangingInputsDoesNotRecalculate) {
  const QStringList lines = result_->Lines();
  QTest::keyClicks(value_, "5");
  units_->setCurrentIndex(kYears);
  auto* date1 = Picker("dtpDate1");
  date1->selectAll();
  QTest::keyClicks(date1, "1/1/2000");
  QTest::keyClick(date1, Qt::Key_Return);
  EXPECT_EQ(result_->Lines(), lines);
}

TEST_F(TfrmTBOTest, TypedDatesAndRegionalSeparators) {
  // The default locale is process-wide. It is changed after the pickers exist, so they must follow
  // it while editing.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  for (auto [name, text] : {std::pair{"dtpDate1", "01.01.2000"},
                            {"dtpTime1", "00:00:00"},
                            {"dtpDate2", "01.01.2001"},
                            {"dtpTime2", "00:00:00"}}) {
    auto* picker = Picker(name);
    // Moving the focus here also finishes the edit in the previous picker.
    picker->setFocus();
    picker->selectAll();
    QTest::keyClicks(picker, text);
  }
  Click("btCalcBtw");  // the click takes the focus, which finishes the last edit
  // Restored only after the click, which formats the lines; they keep their German separators.
  // Left in place, the setting would reach later tests.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(result_->Lines().value(0), "31.622.400,00 seconds ");
  EXPECT_EQ(result_->Lines().value(6), "1,00 years   ");
}

// A count that is not a whole 64-bit number counts as 0, typed or pasted:
// Occasion + copies occasion 1 and lists spans of zero, with no message.
TEST_F(TfrmTBOTest, CountsBeyondSixtyFourBitsCountAsZero) {
  struct Case {
    const char* name;
    const char* button;
    QString count;
    bool pasted;
    int unit;
    double expected;  // the occasion moved
  };
  const double start = At(2006, 4, 16, Clock(12, 0));
  const Case cases[] = {
      {"20 digits", "btCalcOcc2", "99999999999999999999", false, kDays, start},
      {"20 digits pasted", "btCalcOcc2", "99999999999999999999", true, kDays, start},
      {"20 digits back", "btCalcOcc1", "-9999999999999999999", false, kMonths, start},
      {"one past the largest", "btCalcOcc2", "9223372036854775808", false, kSeconds, start},
      {"a pasted line", "btCalcOcc2", "12\n", true, kDays, At(2006, 4, 28, Clock(12, 0))},
      {"a pasted cell", "btCalcOcc2", "\t\u00a03\r\n", true, kHours, At(2006, 4, 16, Clock(15, 0))},
      {"a typeset minus", "btCalcOcc2", "\u22122", true, kDays, At(2006, 4, 14, Clock(12, 0))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool forward = QByteArray(c.button) == "btCalcOcc2";
    SetOccasion(forward ? 1 : 2, start);
    SetOccasion(forward ? 2 : 1, At(1990, 6, 6, Clock(6, 6)));
    units_->setCurrentIndex(c.unit);
    value_->setFocus();
    value_->selectAll();
    if (c.pasted)
      kv::test::PasteInto(value_, c.count);
    else
      QTest::keyClicks(value_, c.count);
    Click(c.button);
    EXPECT_EQ(Occasion(forward ? 2 : 1), c.expected);
    if (c.expected == start) {
      EXPECT_EQ(result_->Lines().value(0), "0.00 seconds ");
    }
  }
}

// Reads what the picker shows and whether it is marked as refused.
struct Shown {
  QString text;
  bool marked;
  bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) {
  *os << s.text.toStdString() << (s.marked ? " (marked)" : "");
}

Shown ShownBy(const TkvDateTimePicker* picker) {
  return {picker->text(), picker->palette().color(QPalette::Base) == kv::AccentColor()};
}

// Each text is typed with keys or pasted with Ctrl+V over the picker's text,
// then the focus moves on with Tab, as a user leaves the field.
TEST_F(TfrmTBOTest, TypedAndPastedShortFormsAreTakenAndOtherTextIsMarked) {
  struct Case {
    QLocale locale;
    const char* picker;
    QString entry;
    bool pasted;
    double value;  // the picker's value after the entry
    Shown shown;
  };
  const QLocale de(QLocale::German, QLocale::Germany), us(QLocale::English, QLocale::UnitedStates);
  const double held = At(2006, 4, 16, Clock(16, 6, 50));
  const Case cases[] = {
      {de, "dtpDate1", "1.1.2001", false, At(2001, 1, 1, Clock(16, 6, 50)), {"01.01.2001", false}},
      {de, "dtpDate1", "01.01.99", false, At(1999, 1, 1, Clock(16, 6, 50)), {"01.01.1999", false}},
      {de, "dtpDate1", "5.3.21", false, At(2021, 3, 5, Clock(16, 6, 50)), {"05.03.2021", false}},
      {de, "dtpDate2", "5.3.21\n", true, At(2021, 3, 5, Clock(16, 6, 50)), {"05.03.2021", false}},
      {de, "dtpDate2", "2001-01-05", true, At(2001, 1, 5, Clock(16, 6, 50)), {"05.01.2001", false}},
      {de, "dtpTime1", "9:05", false, At(2006, 4, 16, Clock(9, 5)), {"09:05:00", false}},
      {de, "dtpTime1", "9:05:07", false, At(2006, 4, 16, Clock(9, 5, 7)), {"09:05:07", false}},
      {de, "dtpTime2", "\t9:05:07 ", true, At(2006, 4, 16, Clock(9, 5, 7)), {"09:05:07", false}},
      {us, "dtpTime1", "12:30", false, At(2006, 4, 16, Clock(12, 30)), {"12:30:00 PM", false}},
      {us, "dtpTime1", "9:05", false, At(2006, 4, 16, Clock(9, 5)), {"9:05:00 AM", false}},
      {us, "dtpDate1", "4/1/21", false, At(2021, 4, 1, Clock(16, 6, 50)), {"4/1/2021", false}},
      // Refused: the value held is shown again, marked.
      {de, "dtpDate1", "31.02.2001", false, held, {"16.04.2006", true}},
      {de, "dtpDate2", "1.1", true, held, {"16.04.2006", true}},
      {de, "dtpTime1", "25:00", false, held, {"16:06:50", true}},
      {us, "dtpTime2", "13:00 PM", true, held, {"4:06:50 PM", true}},
      {us, "dtpDate2", "16.4.2006", false, held, {"4/16/2006", true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picker + (": " + c.entry.toStdString()) +
                 (c.locale == de ? " in de_DE" : " in en_US"));
    QLocale::setDefault(c.locale);
    TkvDateTimePicker* picker = Picker(c.picker);
    picker->SetValue(held);
    picker->setFocus();
    picker->selectAll();
    if (c.pasted)
      kv::test::PasteInto(picker, c.entry);
    else
      QTest::keyClicks(picker, c.entry);
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_FALSE(picker->hasFocus());
    EXPECT_EQ(picker->Value(), c.value);
    EXPECT_EQ(ShownBy(picker), c.shown);
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(TfrmTBOTest, TheRefusedMarkStaysUntilAnEntryIsTakenOrAnotherValueShown) {
  TkvDateTimePicker* date = Picker("dtpDate1");
  const auto enter = [&](const QString& text) {
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, text);
    QTest::keyClick(date, Qt::Key_Return);
  };
  SetOccasion(1, At(2000, 1, 1));
  enter("2/30/2000");
  ASSERT_TRUE(ShownBy(date).marked);
  // Between merges the time of day into the date picker: the date shown
  // stays, and so does the mark.
  Picker("dtpTime1")->SetValue(At(2000, 1, 1, Clock(8, 0)));
  Click("btCalcBtw");
  EXPECT_EQ(ShownBy(date), (Shown{"1/1/2000", true}));
  enter("1/2/2000");
  EXPECT_EQ(ShownBy(date), (Shown{"1/2/2000", false}));
  enter("x");
  ASSERT_TRUE(ShownBy(date).marked);
  Click("btNow1");
  EXPECT_EQ(ShownBy(date), (Shown{"12/15/2026", false}));
}

TEST_F(TfrmTBOTest, CloseReleasesTheCountField) {
  panel_->CloseModule();
  // Looked up again by name, because count_ keeps the address from SetUp and must not be used
  // after the close.
  EXPECT_EQ(panel_->findChild<TdpNumSpinEdit*>("nseValue"), nullptr);
  EXPECT_EQ(panel_->FocusControl(), nullptr);
  panel_->InitModule();  // so that TearDown closes it once more
}

}  // namespace
