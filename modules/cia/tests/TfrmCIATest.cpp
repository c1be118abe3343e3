// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cia/TfrmCIA.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>

#include "common/widgets/ClickLabel.h"
#include "common/widgets/ResultList.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "tests/support/ShownPanel.h"

namespace {

// One result line: the number, a blank, the name padded to 18 and the marker.
QString Line(const QString& number, const QString& unit, bool marked = false) {
  // leftJustified pads but does not cut, so the marker lines up only for names of up to 18
  // characters.
  return number + ' ' + unit.leftJustified(18) + (marked ? " < " : "   ");
}

class TfrmCIATest : public kv::test::ShownPanelTest<TfrmCIA> {
 protected:
  void SetUp() override {
    Show({402, 394});
    family_ = panel_->findChild<QComboBox*>("cbMain");
    unit_ = panel_->findChild<QComboBox*>("cbSub");
    timeUnit_ = panel_->findChild<QComboBox*>("cbSub2");
    fixDec_ = panel_->findChild<QCheckBox*>("cxFixDec");
    ASSERT_TRUE(value_ && family_ && unit_ && timeUnit_ && fixDec_ && result_);
  }
  void Choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
  }
  QStringList Items(const QComboBox* box) const {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
  // The line of one unit, found by its name column (18 wide, then the marker's 3).
  QString LineOf(const QString& unit) const {
    for (const QString& line : result_->Lines())
      if (line.right(21).left(18).trimmed() == unit) return line;
    return {};
  }

  QComboBox* family_ = nullptr;
  QComboBox* unit_ = nullptr;
  QComboBox* timeUnit_ = nullptr;
  QCheckBox* fixDec_ = nullptr;
};

TEST_F(TfrmCIATest, StartsOnAreaWithZerosAndTheFirstUnitMarked) {
  EXPECT_EQ(QSize(panel_->WinMinWidth(), panel_->WinMinHeight()), QSize(410, 475));
  EXPECT_EQ(value_->text(), "");
  EXPECT_EQ(value_->maxLength(), 4000);
  EXPECT_EQ(panel_->FocusControl(), value_);
  EXPECT_TRUE(fixDec_->isChecked());
  EXPECT_EQ(panel_->findChild<TkvClickLabel*>("lbFixDec")->text(), "Fixed Decimals");
  EXPECT_EQ(Items(family_), (QStringList{"Area", "Distance", "Mass", "Temperature", "Time", "Volume",
                                         "Flow", "Velocity"}));
  EXPECT_EQ(family_->currentText(), "Area");
  EXPECT_EQ(unit_->currentText(), "SquareMillimeters");
  EXPECT_EQ(unit_->count(), 16);
  EXPECT_FALSE(timeUnit_->isEnabled());
  EXPECT_EQ(timeUnit_->currentText(), "MilliSeconds");
  EXPECT_EQ(timeUnit_->count(), 12);
  const QStringList lines = result_->Lines();
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines[0], Line("0.00", "SquareMillimeters", true));
  EXPECT_EQ(lines[15], Line("0.00", "SquareRods"));
}

// Uses no fixture, because the fixture's TearDown would call CloseModule a second time.
TEST(TfrmCIACloseTest, CloseReleasesTheEntryField) {
  TfrmCIA panel;
  panel.InitModule();
  panel.findChild<QLineEdit*>("nseValue")->setText("5");
  panel.CloseModule();
  // No events are processed in between, so the field must be gone from the panel by the time
  // CloseModule returns.
  EXPECT_FALSE(panel.findChild<QLineEdit*>("nseValue"));
}

TEST_F(TfrmCIATest, OneMileInDistanceWithAndWithoutFixedDecimals) {
  Choose(family_, "Distance");
  Choose(unit_, "Miles");
  // Sends real key events, so the list has to follow typing and not just setText.
  QTest::keyClicks(value_, "1");
  struct Row {
    const char* unit;
    const char* fixed;
    const char* general;
  };
  const Row rows[] = {
      {"Meters", "1,609.34", "1609.344"}, {"Kilometers", "1.61", "1.609344"},
      {"Feet", "5,280.00", "5280"},       {"Inches", "63,360.00", "63360"},
      {"Miles", "1.00", "1"},             {"NauticalMiles", "0.87", "0.868976241900648"},
  };
  ASSERT_EQ(result_->Lines().size(), 31);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.unit);
    const bool marked = QString(row.unit) == "Miles";
    EXPECT_EQ(LineOf(row.unit), Line(row.fixed, row.unit, marked));
  }
  // Clicking the label must toggle the check box and rewrite the list at once, with the typed
  // value kept.
  QTest::mouseClick(panel_->findChild<TkvClickLabel*>("lbFixDec"), Qt::LeftButton);
  EXPECT_FALSE(fixDec_->isChecked());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.unit);
    EXPECT_EQ(LineOf(row.unit), Line(row.general, row.unit, QString(row.unit) == "Miles"));
  }
}

// One kilometer is 1000 / 1000000 = 0.001 megameters and 0.000001 gigameters; two decimals hide
// both, the general form shows them.
TEST_F(TfrmCIATest, SmallResultsShowAsZeroOnlyWithFixedDecimals) {
  Choose(family_, "Distance");
  Choose(unit_, "Kilometers");
  value_->setText("1");
  EXPECT_EQ(LineOf("Megameters"), Line("0.00", "Megameters"));
  EXPECT_EQ(LineOf("Gigameters"), Line("0.00", "Gigameters"));
  QTest::mouseClick(fixDec_, Qt::LeftButton);
  EXPECT_EQ(LineOf("Megameters"), Line("0.001", "Megameters"));
  EXPECT_EQ(LineOf("Gigameters"), Line("1E-6", "Gigameters"));
}

// Under the default locale of these tests the comma is no decimal separator, so "1,5" reads as 0,
// as the lone "-" does. 1.5 square meters are 1.5 / 0.000001 = 1,500,000 square millimeters.
TEST_F(TfrmCIATest, TypedTextAndFailureLines) {
  struct Case {
    const char* family;
    const char* unit;
    const char* text;
    bool fixedDecimals;
    QStringList expected;  // the leading lines; the whole list when it ends in a message
  };
  const Case cases[] = {
      {"Area", "Acres", "1,5", true, {Line("0.00", "SquareMillimeters")}},
      {"Area", "Acres", "-", false, {Line("0", "SquareMillimeters")}},
      {"Area", "SquareMeters", "1.5", true, {Line("1,500,000.00", "SquareMillimeters")}},
      {"Area", "SquareMeters", "-1.5e-3", false, {Line("-1500", "SquareMillimeters")}},
      {"Area", "SquareMeters", "1e400", true, {"Cannot parse value"}},
      {"Temperature", "Kelvin", "1e308", false,
       {Line("1E308", "Celsius"), Line("1E308", "Kelvin", true), "Cannot parse value"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fixDec_->setChecked(c.fixedDecimals);
    // The family must be chosen before the unit, since choosing it refills the unit box. The panel
    // is shared by the cases, so each one sets all its inputs.
    Choose(family_, c.family);
    Choose(unit_, c.unit);
    value_->setText(c.text);
    const QStringList lines = result_->Lines();
    // A list ending in the message is compared whole, which proves that no line follows the
    // failure.
    if (c.expected.last() == "Cannot parse value")
      EXPECT_EQ(lines, c.expected);
    else
      EXPECT_EQ(lines.mid(0, c.expected.size()), c.expected);
    // Neither unreadable nor overflowing text is corrected in the field.
    EXPECT_EQ(value_->text(), c.text);
  }
}

TEST_F(TfrmCIATest, RegionalDecimalCommaIsRead) {
  // Changed after the panel was built, so the panel must respect a separator that changes while it
  // is open.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Choose(family_, "Time");
  Choose(unit_, "Years");
  QTest::keyClicks(value_, "1,5");
  EXPECT_EQ(LineOf("Months"), Line("18,00", "Months"));
  // 1.5 * 365.25 is 547.875 days, rounded up to 547,88; divided by 30.4375 it makes exactly 18
  // months.
  EXPECT_EQ(LineOf("Days"), Line("547,88", "Days"));
  // The default locale is shared by the whole process, so it is put back for the tests that
  // follow.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(TfrmCIATest, TimeListsTwelveUnitsInCatalogueOrder) {
  Choose(family_, "Time");
  // Unlike the family box, the unit box is not sorted by name: it runs from the shortest unit to
  // the longest, as the catalogue does.
  EXPECT_EQ(Items(unit_), (QStringList{"MilliSeconds", "Seconds", "Minutes", "Hours", "Days", "Weeks",
                                       "Fortnights", "Months", "Years", "Decades", "Centuries",
                                       "Millennia"}));
  const QStringList lines = result_->Lines();
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines.first(), Line("0.00", "MilliSeconds", true));
  EXPECT_EQ(lines.last(), Line("0.00", "Millennia"));
}

// The list as a screen reader reads it, from its accessible text, and as
// the panel wrote it, each line ended by a line feed.
std::string AccessibleText(QWidget* list) {
  QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(list);
  if (!a11y || !a11y->textInterface()) return "(no accessible text)";
  QAccessibleTextInterface* text = a11y->textInterface();
  return text->text(0, text->characterCount()).toStdString() + "\n";
}
std::string Joined(const QStringList& lines) { return (lines.join('\n') + '\n').toStdString(); }

// A closed box takes the typed start of an entry, as a keyboard user picks one.
void Pick(QComboBox* box, const char* start) {
  QTest::keyClicks(box, start);
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
}

TEST_F(TfrmCIATest, VelocityIsTypedAndPickedWithKeys) {
  QTest::keyClicks(value_, "100");
  Pick(family_, "ve");
  ASSERT_EQ(family_->currentText(), "Velocity");
  EXPECT_EQ(unit_->count(), 31);
  EXPECT_EQ(unit_->currentText(), "Meters");
  EXPECT_TRUE(timeUnit_->isEnabled());
  Pick(unit_, "k");
  ASSERT_EQ(unit_->currentText(), "Kilometers");
  Pick(timeUnit_, "h");
  ASSERT_EQ(timeUnit_->currentText(), "Hours");
  const QStringList lines = result_->Lines();
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines[0], Line("27.78", "Meters/Seconds"));
  EXPECT_EQ(lines[1], Line("62.14", "Miles/Hours"));
  EXPECT_EQ(lines[2], "54.00 NauticalMiles/Hours   ");
  EXPECT_EQ(lines[3], Line("91.13", "Feet/Seconds"));
  EXPECT_EQ(lines[7], Line("100.00", "Kilometers/Hours", true));
  EXPECT_EQ(lines[8], Line("2,400.00", "Kilometers/Days"));
  EXPECT_EQ(AccessibleText(result_), Joined(lines));
  EXPECT_EQ(result_->accessibleName(), "Result");

  // The next time unit moves the mark; the value stays what was typed.
  QTest::keyClick(timeUnit_, Qt::Key_Down);
  EXPECT_EQ(timeUnit_->currentText(), "Days");
  EXPECT_EQ(LineOf("Kilometers/Days"), Line("100.00", "Kilometers/Days", true));
  EXPECT_EQ(LineOf("Kilometers/Hours"), Line("4.17", "Kilometers/Hours"));
  EXPECT_EQ(LineOf("Meters/Seconds"), Line("1.16", "Meters/Seconds"));

  QTest::mouseClick(panel_->findChild<TkvClickLabel*>("lbFixDec"), Qt::LeftButton);
  EXPECT_EQ(LineOf("Meters/Seconds"), Line("1.15740740740741", "Meters/Seconds"));

  // A family of its own takes no time unit and lists its units again.
  Pick(family_, "d");
  ASSERT_EQ(family_->currentText(), "Distance");
  EXPECT_FALSE(timeUnit_->isEnabled());
  EXPECT_EQ(timeUnit_->currentText(), "Days");
  EXPECT_EQ(result_->Lines().size(), 31);
  EXPECT_EQ(result_->Lines()[0], Line("100", "Micromicrons", true));
}

TEST_F(TfrmCIATest, FlowIsTypedAndPickedWithKeys) {
  Pick(family_, "f");
  ASSERT_EQ(family_->currentText(), "Flow");
  EXPECT_EQ(unit_->count(), 48);
  EXPECT_EQ(unit_->currentText(), "CubicMeters");
  Pick(unit_, "ukga");
  ASSERT_EQ(unit_->currentText(), "UKGallons");
  Pick(timeUnit_, "min");
  ASSERT_EQ(timeUnit_->currentText(), "Minutes");
  QTest::keyClicks(value_, "12.5");
  const QStringList lines = result_->Lines();
  ASSERT_EQ(lines.size(), 19);
  EXPECT_EQ(lines[0], "0.00 CubicMeters/Seconds   ");
  EXPECT_EQ(lines[1], Line("3.41", "CubicMeters/Hours"));
  EXPECT_EQ(lines[3], Line("56.83", "Liters/Minutes"));
  EXPECT_EQ(lines[4], "15.01 FluidGallons/Minutes   ");
  EXPECT_EQ(lines[6], Line("2.01", "CubicFeet/Minutes"));
  EXPECT_EQ(lines[9], Line("12.50", "UKGallons/Minutes", true));
  EXPECT_EQ(AccessibleText(result_), Joined(lines));

  // Overflow ends the list with the message, as in every family.
  value_->selectAll();
  QTest::keyClicks(value_, "1e305");
  EXPECT_EQ(result_->Lines().last(), "Cannot parse value");
  EXPECT_LT(result_->Lines().size(), 19);
}

TEST_F(TfrmCIATest, ClearEmptiesTheListUntilTheEntryIsLeft) {
  host_.activateWindow();
  // Focus moves between widgets only in an active window, and both halves of this test depend on
  // focus changes.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
  QTest::keyClicks(value_, "42");
  QTest::mouseClick(panel_->findChild<QPushButton*>("btClear"), Qt::LeftButton);
  EXPECT_EQ(value_->text(), "");
  EXPECT_TRUE(value_->hasFocus());
  // Clearing leaves the list empty, unlike a fresh panel, whose empty entry shows zeros.
  EXPECT_TRUE(result_->Lines().isEmpty());
  fixDec_->setFocus();
  // Leaving the empty field writes "0" into it, and that brings back the 16 lines of Area.
  EXPECT_EQ(value_->text(), "0");
  ASSERT_EQ(result_->Lines().size(), 16);
  EXPECT_EQ(result_->Lines()[0], Line("0.00", "SquareMillimeters", true));
}

// A whole 4000-character entry (the field's limit) is read, not refused.
TEST_F(TfrmCIATest, LongestEntryIsReadWhole) {
  Choose(family_, "Volume");
  Choose(unit_, "Liters");
  // The pieces add up to 2 + 3997 + 1 + 1 = 4001 characters, so the field's limit cuts off the
  // final 9. What remains is far below the smallest double and reads as 0.
  value_->setText("0." + QString(3997, '0') + "1" + "9");
  EXPECT_EQ(value_->text().size(), 4000);
  EXPECT_EQ(result_->Lines().size(), 48);
  EXPECT_EQ(LineOf("Liters"), Line("0.00", "Liters", true));
  // A 1 followed by 3999 zeros is far beyond the double range, so the message stands alone.
  value_->setText("1" + QString(3999, '0'));
  EXPECT_EQ(result_->Lines(), QStringList{"Cannot parse value"});
  // Leading zeros add length but no magnitude: 3003 characters still read as 2.5.
  value_->setText(QString(3000, '0') + "2.5");
  EXPECT_EQ(LineOf("Liters"), Line("2.50", "Liters", true));
}

TEST_F(TfrmCIATest, BoxesKeepTheirPlaceFromTheDesignedWidth) {
  struct Case {
    bool slim;
    int width;
    int sub;
    int main;
  };
  // Each mode appears with two widths and the same expected positions, so the boxes must not move
  // with the panel's width, only with the slim setting.
  const Case cases[] = {{false, 402, 276, 162}, {false, 542, 276, 162}, {true, 410, 282, 174}, {true, 300, 282, 174}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    host_.setProperty("PrefsSlim", c.slim);
    // Each case differs in size from the one before, and the height of 400 makes the first differ
    // from the fixture's 394. Every case thus causes a real resize, after the property has been
    // set.
    panel_->resize(c.width, 400);
    EXPECT_EQ(unit_->x(), c.sub);
    EXPECT_EQ(family_->x(), c.main);
    EXPECT_EQ(timeUnit_->x(), c.sub);
  }
  // Read once after the loop, in the slim mode and width that the last case left behind.
  EXPECT_EQ(family_->y(), 22);
  EXPECT_EQ(unit_->y(), 22);
  // Stacked one pixel below the unit box, whatever height the style gives that box.
  EXPECT_EQ(timeUnit_->y(), unit_->y() + unit_->height() + 1);
  EXPECT_EQ(family_->width(), 100);
  EXPECT_EQ(unit_->width(), 120);
  EXPECT_EQ(timeUnit_->width(), 120);
}

TEST_F(TfrmCIATest, ControlsCarryTheirAccessibleNames) {
  const std::pair<const char*, const char*> names[] = {
      {"nseValue", "Value"}, {"btClear", "Clear"},  {"cxFixDec", "Fixed Decimals"}, {"cbMain", "Family"},
      {"cbSub", "Unit"},     {"cbSub2", "Time unit"}, {"meResult", "Result"},
  };
  for (const auto& [objectName, name] : names) {
    SCOPED_TRACE(objectName);
    auto* widget = panel_->findChild<QWidget*>(objectName);
    // Ends the whole test, since the lines below dereference the pointer.
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->accessibleName(), name);
    // A combo box is announced by its current text, so the description names it.
    if (qobject_cast<QComboBox*>(widget)) {
      // Asks for what a screen reader would receive, not just for the property set on the widget.
      QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(widget);
      ASSERT_TRUE(a11y);
      EXPECT_EQ(a11y->text(QAccessible::Description), name);
    }
  }
}

}  // namespace
