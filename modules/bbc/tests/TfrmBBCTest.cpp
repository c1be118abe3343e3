// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/bbc/TfrmBBC.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/widgets/ClickLabel.h"
#include "common/widgets/ResultList.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/PasteKeys.h"
#include "tests/support/ShownPanel.h"

namespace {

// Drives the unit converter panel as a user would, with key presses, mouse clicks and dropped
// files, and compares the text of its result rows. Before a test body runs, the fixture puts a new
// panel in a plain host widget and finds its controls by object name; the panel is closed again
// afterwards. The panel also depends on state outside itself: the default locale and the PrefsSlim
// property of the host, so a test that changes the locale has to put it back. This index picks the
// same unit in the denomination list and in the result rows, where 0 is bit and 7 is byte.
constexpr int kKilobyte = 8;

class TfrmBBCTest : public kv::test::ShownPanelTest<TfrmBBC> {
 protected:
  void SetUp() override {
    Show({347, 294});
    denomination_ = panel_->findChild<QComboBox*>("cbDenomination");
    ASSERT_TRUE(value_ && denomination_ && result_);
  }
  QString Row(int i) const { return result_->Lines().value(i); }
  QString File(const QString& name, int bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
    return path;
  }

  QTemporaryDir dir_;
  QComboBox* denomination_ = nullptr;
};

TEST_F(TfrmBBCTest, StartsEmptyWithBitAndFixedDecimals) {
  EXPECT_EQ(QSize(panel_->WinMinWidth(), panel_->WinMinHeight()), QSize(355, 400));
  EXPECT_EQ(value_->text(), "");
  EXPECT_EQ(value_->maxLength(), 4000);
  EXPECT_EQ(denomination_->currentText(), "bit");
  EXPECT_EQ(denomination_->count(), 14);
  EXPECT_TRUE(panel_->findChild<QCheckBox*>("cxFixDec")->isChecked());
  EXPECT_TRUE(result_->Lines().isEmpty());
  EXPECT_EQ(panel_->FocusControl(), value_);
}

TEST_F(TfrmBBCTest, TypingShowsFourteenLinesAndTheLabelTogglesTheMode) {
  QTest::keyClicks(value_, "1");
  ASSERT_EQ(result_->Lines().size(), 14);
  EXPECT_EQ(Row(0), "1.00  Bit        b < ");
  // One bit is 1/8 = 0.125 byte, which two fixed decimals round to 0.13.
  EXPECT_EQ(Row(7), "0.13  Byte       B   ");
  QTest::mouseClick(panel_->findChild<TkvClickLabel*>("lbFixDec"), Qt::LeftButton);
  EXPECT_EQ(Row(7), "0.125  Byte       B   ");
  QTest::mouseClick(panel_->findChild<QCheckBox*>("cxFixDec"), Qt::LeftButton);
  EXPECT_EQ(Row(7), "0.13  Byte       B   ");
}

TEST_F(TfrmBBCTest, AnotherDenominationMovesTheMarker) {
  QTest::keyClicks(value_, "1536");
  denomination_->setCurrentIndex(kKilobyte);
  EXPECT_EQ(Row(kKilobyte), "1,536.00  Kilobyte  KB < ");
  // 1536 * 1024 * 8 = 12,582,912 bits. The marker has left this row because bit is no longer the
  // chosen unit.
  EXPECT_EQ(Row(0), "12,582,912.00  Bit        b   ");
}

TEST_F(TfrmBBCTest, RegionalSeparatorsAreUsed) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  denomination_->setCurrentIndex(kKilobyte);
  QTest::keyClicks(value_, "1536");
  EXPECT_EQ(Row(7), "1.572.864,00  Byte       B   ");
  // In this locale the point groups thousands and the comma starts the decimals, so 1.5 is
  // expected to give no rows.
  value_->setText("1.5");
  EXPECT_TRUE(result_->Lines().isEmpty());
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A cell copied from a spreadsheet or a line from a terminal, pasted with Ctrl+V.
TEST_F(TfrmBBCTest, PastedNumbersBringTheirWhiteSpaceAndMinusSign) {
  struct Case {
    QString pasted;
    QString kilobyteRow;  // empty: no lines
  };
  const Case cases[] = {
      {"1536\n", "1,536.00  Kilobyte  KB < "},
      {"1536\r\n", "1,536.00  Kilobyte  KB < "},
      {"\t1536\t", "1,536.00  Kilobyte  KB < "},
      {"\u00a01536\u00a0", "1,536.00  Kilobyte  KB < "},
      {"\u202f1.5e3 ", "1,500.00  Kilobyte  KB < "},
      {"\u22121536", "-1,536.00  Kilobyte  KB < "},
      {"1\u00a0536", ""},
  };
  denomination_->setCurrentIndex(kKilobyte);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted.toStdString());
    value_->setFocus();
    value_->selectAll();
    kv::test::PasteInto(value_, c.pasted);
    EXPECT_EQ(value_->text(), c.pasted);
    EXPECT_EQ(Row(kKilobyte), c.kilobyteRow);
  }
}

TEST_F(TfrmBBCTest, ClearEmptiesEntryAndResult) {
  QTest::keyClicks(value_, "42");
  QTest::mouseClick(panel_->findChild<QPushButton*>("btClear"), Qt::LeftButton);
  EXPECT_EQ(value_->text(), "");
  EXPECT_TRUE(result_->Lines().isEmpty());
}

TEST_F(TfrmBBCTest, DroppedFilesAreSummedIntoBytes) {
  // The sizes add up to 2048 + 1024 = 3072 bytes, and the drop also moves the unit from bit to
  // byte.
  panel_->FilesDropped({File("a", 2048), File("b", 1024)});
  EXPECT_EQ(value_->text(), "3072");
  EXPECT_EQ(denomination_->currentText(), "byte");
  EXPECT_EQ(Row(kKilobyte), "3.00  Kilobyte  KB   ");
  panel_->FilesDropped({File("empty", 0)});
  EXPECT_EQ(value_->text(), "0");
  EXPECT_TRUE(result_->Lines().isEmpty());
}

TEST_F(TfrmBBCTest, UnopenableDropReportsAndChangesNothing) {
  QTest::keyClicks(value_, "5");
  kv::test::ErrorCapture errors;
  // One good file beside a directory shows that a drop is refused as a whole, without a partial
  // sum of 10.
  panel_->FilesDropped({File("a", 10), dir_.path()});
  ASSERT_EQ(errors.Messages().size(), 1);
  EXPECT_EQ(errors.Messages()[0], "Cannot open file \"" + dir_.path() + "\". Is a directory");
  EXPECT_EQ(value_->text(), "5");
  EXPECT_EQ(denomination_->currentText(), "bit");
}

TEST_F(TfrmBBCTest, OverflowIsReportedAndLeavesNoLines) {
  denomination_->setCurrentIndex(13);
  kv::test::ErrorCapture errors;
  // The largest 80-bit extended value is about 1.19e4932, so even doubling this entry would pass
  // it.
  value_->setText("9e4931");
  EXPECT_EQ(errors.Messages(), QStringList{"Floating point overflow"});
  EXPECT_TRUE(result_->Lines().isEmpty());
}

TEST_F(TfrmBBCTest, DenominationListKeepsItsPlaceFromTheDesignedWidth) {
  panel_->resize(400, 300);
  EXPECT_EQ(denomination_->x(), 355 - 129 - 14);
  host_.setProperty("PrefsSlim", true);
  // The width differs from 400 because a resize to the same size sends no resize event, and the
  // new property value would not reach the layout.
  panel_->resize(401, 300);
  EXPECT_EQ(denomination_->x(), 355 - 129 - 8);
}

}  // namespace
