// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's three groups as a user meets them: keys typed into the
// fields, buttons clicked, context menus opened with the secondary button.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "common/widgets/Accessibility.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "modules/pqr/ResolutionView.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

class PrintCalculatorPanel : public PicturePanelTest {
 protected:
  static void SetUpTestSuite() { kv::InstallAccessibility(); }
  void SetUp() override {
    PicturePanelTest::SetUp();
    ShowCalculator();
  }
  void TearDown() override {
    PicturePanelTest::TearDown();
    QLocale::setDefault(locale_);
  }
  void ShowCalculator() {
    if (panel_->PrefsEXIF()) QTest::mouseClick(Find<QPushButton>("btMode"), Qt::LeftButton);
  }
  // Starts anew with these regional settings, which the fields take when made.
  void RestartIn(const QLocale& locale) {
    PicturePanelTest::TearDown();
    QLocale::setDefault(locale);
    PicturePanelTest::SetUp();
    ShowCalculator();
  }

  TdpNumSpinEdit* Field(const char* name) const { return Find<TdpNumSpinEdit>(name); }
  void ShowPicture(int width, int height) { Find<TkvResolutionView>("pnCAR")->Model().ShowPicture(width, height); }
  void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
  // Keys typed over the field's whole text, not yet ended.
  void Type(const char* name, const QString& text) {
    TdpNumSpinEdit* field = Field(name);
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  // Typed and ended with Enter.
  void Enter(const char* name, const QString& text) {
    Type(name, text);
    QTest::keyClick(Field(name), Qt::Key_Return);
  }
  // Pixel width and height, resolution, document width and height, as shown.
  QStringList Shown() const {
    QStringList shown;
    for (const char* name : {"nsePixW", "nsePixH", "nsePPI", "nseDocW", "nseDocH"}) shown << Field(name)->text();
    return shown;
  }
  // Opens a control's context menu as the secondary button does and clicks the entry.
  void ChooseFromContextMenu(const char* control, const QString& entry) {
    QWidget* w = Find(control);
    const QPoint at = w->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << control << " opened no menu";
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
      if (action->text() == entry) chosen = action;
    ASSERT_NE(chosen, nullptr) << entry.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    if (menu->isVisible()) menu->close();
  }
  QString AccessibleValue(const char* group) const {
    return QAccessible::queryAccessibleInterface(Find(group))->text(QAccessible::Description);
  }

 private:
  QLocale locale_;
};

struct PanelCase {
  int lock;
  bool centimetres;
  const char* field;
  const char* typed;
  QStringList shown;
};

// A 4000 x 3000 picture at 300 PPI: 13.33 x 10.00 in, or 33.9 x 25.4 cm with
// the cm button. Then a lock button, then one value typed; the expected
// fields are the exact arithmetic of the core's table, rounded once.
TEST_F(PrintCalculatorPanel, TypedValuesGiveTheMarkedGroupInEitherUnit) {
  const char* const lockButtons[] = {nullptr, "btPPI", "btPix", "btDoc"};
  const PanelCase cases[] = {
      {0, false, "nsePPI", "600", {"4000", "3000", "600", "6.67", "5.00"}},
      {0, true, "nseDocW", "50", {"4000", "3000", "203", "50.0", "37.5"}},
      {1, false, "nsePixW", "1200", {"1200", "900", "90", "13.33", "10.00"}},
      {1, true, "nseDocW", "50", {"4000", "3000", "203", "50.0", "37.5"}},
      {2, false, "nseDocW", "10", {"3000", "2250", "300", "10.00", "7.50"}},
      {2, true, "nsePPI", "151", {"2015", "1511", "151", "33.9", "25.4"}},
      {3, false, "nsePixW", "1200", {"1200", "900", "300", "4.00", "3.00"}},
      {3, true, "nsePPI", "600", {"4000", "3000", "600", "16.9", "12.7"}},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "lock " << c.lock << (c.centimetres ? " in cm, " : " in inches, ") << c.typed
                                    << " into " << c.field);
    if (panel_->PrefsCalcLock() != 0) Click(lockButtons[panel_->PrefsCalcLock()]);
    Click("rbDocin");
    Enter("nsePPI", "300");
    ShowPicture(4000, 3000);
    ASSERT_EQ(Shown(), (QStringList{"4000", "3000", "300", "13.33", "10.00"}));
    if (c.centimetres) {
      Click("rbDoccm");
      ASSERT_EQ(Field("nseDocW")->text(), "33.9");
    }
    if (c.lock != 0) Click(lockButtons[c.lock]);
    ASSERT_EQ(panel_->PrefsCalcLock(), c.lock);
    Enter(c.field, c.typed);
    EXPECT_EQ(Shown(), c.shown);
  }
}

// Keys typed one by one end where the whole number typed at once ends, the
// coupling's rule applied to it alone (1921 / 1.777... = 1080.56, and 1081
// gives back 1922): no key's number is taken from what the coupling made of
// the one before ("1" in 3:2 couples back to 2, and "2001" would follow).
// Under the resolution lock the first keys stop the resolution at 1 PPI.
TEST_F(PrintCalculatorPanel, KeysTypedOneByOneEndAsTheWholeNumber) {
  struct Case {
    int width, height;
    bool resolutionLocked;
    const char* field;
    const char* typed;
    QStringList shown;
  };
  const Case cases[] = {
      {1920, 1080, false, "nsePixW", "1921", {"1922", "1081", "300", "6.41", "3.60"}},
      {3000, 2000, false, "nsePixW", "1001", {"1001", "667", "300", "3.34", "2.22"}},
      {1080, 1920, false, "nsePixH", "1921", {"1081", "1922", "300", "3.60", "6.41"}},
      {1920, 1080, true, "nsePixW", "1921", {"1922", "1081", "300", "6.40", "3.60"}},
      {3000, 2000, true, "nsePixW", "1001", {"1001", "667", "100", "10.00", "6.67"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.resolutionLocked ? ", locked, " : ", ")
                                    << c.typed << " into " << c.field);
    if (panel_->PrefsCalcLock() != 0) Click("btPPI");
    Enter("nsePPI", "300");
    ShowPicture(c.width, c.height);
    if (c.resolutionLocked) Click("btPPI");
    Type(c.field, c.typed);
    EXPECT_EQ(Field(c.field)->text(), c.typed);
    QTest::keyClick(Field(c.field), Qt::Key_Return);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(PrintCalculatorPanel, UnitButtonsConvertTheDocumentSize) {
  ShowPicture(4000, 3000);
  Click("rbDoccm");
  EXPECT_FALSE(panel_->PrefsUnitDoc());
  EXPECT_EQ(Field("nseDocW")->text(), "33.9");
  EXPECT_EQ(Field("nseDocH")->text(), "25.4");
  EXPECT_EQ(Find<QSlider>("tbDocW")->value(), 339);
  EXPECT_EQ(Field("nseDocW")->ValueRange(), (std::pair{0.1, 999.9}));
  // Nothing else moves.
  EXPECT_EQ(Field("nsePPI")->text(), "300");
  EXPECT_EQ(Field("nsePixW")->text(), "4000");
  Click("rbDocin");
  EXPECT_EQ(Field("nseDocW")->text(), "13.33");
  EXPECT_EQ(Field("nseDocH")->text(), "10.00");
  EXPECT_EQ(Field("nseDocW")->ValueRange(), (std::pair{0.01, 99.99}));
}

TEST_F(PrintCalculatorPanel, ADocumentLengthStaysAsTypedUntilTheEntryEnds) {
  ShowPicture(4000, 3000);
  Type("nseDocW", "0.5");
  EXPECT_EQ(Field("nseDocW")->text(), "0.5");
  // 4000 px on 0.50 in would be 8000 PPI: the resolution stops at 4800,
  // and the width's slider shows what 4000 px measure there.
  EXPECT_EQ(Find<QSlider>("tbDocW")->value(), 83);
  QTest::keyClick(Field("nseDocW"), Qt::Key_Return);
  EXPECT_EQ(Shown(), (QStringList{"4000", "3000", "4800", "0.83", "0.62"}));
  // Emptied and ended: the length in force comes back.
  Type("nseDocW", "");
  QTest::keyClick(Field("nseDocW"), Qt::Key_Backspace);
  QTest::keyClick(Field("nseDocW"), Qt::Key_Return);
  EXPECT_EQ(Field("nseDocW")->text(), "0.83");
  // Above the range it shows at once what the range's end gives, as the
  // pixel fields do: 4000 px on 99.99 in need 41 PPI, on which they are 97.56 in.
  Type("nseDocW", "100");
  EXPECT_EQ(Field("nseDocW")->text(), "97.56");
  EXPECT_EQ(Field("nsePPI")->text(), "41");
}

TEST_F(PrintCalculatorPanel, TheDocumentFieldsUpDownStepsOneHundredth) {
  ShowPicture(4000, 3000);
  auto* up = Field("nseDocW")->UD()->findChild<QToolButton*>("btnUp");
  auto* down = Field("nseDocW")->UD()->findChild<QToolButton*>("btnDown");
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(Field("nseDocW")->text(), "13.34");
  QTest::mouseClick(down, Qt::LeftButton);
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(Field("nseDocW")->text(), "13.32");
  EXPECT_EQ(Find<QSlider>("tbDocW")->value(), 1332);
  EXPECT_EQ(Field("nsePPI")->text(), "300");  // 300.3 PPI
}

TEST_F(PrintCalculatorPanel, RegionalDecimalCommaIsShownAndTyped) {
  RestartIn(QLocale(QLocale::German, QLocale::Germany));
  ShowPicture(4000, 3000);
  EXPECT_EQ(Field("nseDocW")->text(), "13,33");
  Enter("nseDocW", "12,5");
  EXPECT_EQ(Shown(), (QStringList{"4000", "3000", "320", "12,50", "9,38"}));
  // A full stop is no decimal separator here: the field refuses it.
  Enter("nseDocW", "1.5");
  EXPECT_EQ(Shown(), (QStringList{"4000", "3000", "267", "15,00", "11,24"}));
}

TEST_F(PrintCalculatorPanel, ContextMenusSetTheResolutionAndTheDocumentWidth) {
  ShowPicture(4000, 3000);
  ChooseFromContextMenu("tbPPI", "600");
  EXPECT_EQ(Shown(), (QStringList{"4000", "3000", "600", "6.67", "5.00"}));
  ChooseFromContextMenu("tbPPI", "9600");
  EXPECT_EQ(Field("nsePPI")->text(), "4800");
  Click("rbPPIcm");
  ChooseFromContextMenu("tbPPI", "300");
  EXPECT_EQ(Field("nsePPI")->text(), "118");

  Click("rbPPIin");
  ChooseFromContextMenu("tbPPI", "300");
  // The document's menu is the group's: from its sliders as from its background.
  ChooseFromContextMenu("tbDocW", "50 cm");
  EXPECT_EQ(Shown(), (QStringList{"4000", "3000", "203", "19.69", "14.78"}));
  Click("rbDoccm");
  ChooseFromContextMenu("pnDoc", "100 cm");
  EXPECT_EQ(Shown(), (QStringList{"4000", "3000", "102", "100.0", "74.7"}));

  // A marked group takes nothing from its menu.
  Click("btDoc");
  for (QAction* entry : Find<QMenu>("pmDoc")->actions()) EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
  Click("btPPI");
  for (QAction* entry : Find<QMenu>("pmPPI")->actions()) EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
  for (QAction* entry : Find<QMenu>("pmDoc")->actions()) EXPECT_TRUE(entry->isEnabled()) << entry->text().toStdString();
}

TEST_F(PrintCalculatorPanel, ARLockAndTypedTermsCoupleThePairFromTheLeadingSide) {
  ShowPicture(4000, 3000);
  Click("cxARLock");
  Enter("nsePixW", "1200");
  EXPECT_EQ(Shown(), (QStringList{"1200", "3000", "300", "4.00", "10.00"}));
  Click("cxARLock");
  EXPECT_EQ(Field("nsePixH")->text(), "900");

  Click("rbARH");
  Enter("nsePixH", "3000");
  Enter("nseAR1", "16");
  Enter("nseAR2", "9");
  EXPECT_EQ(Find<QComboBox>("cbAR")->currentText(), "16:9");
  EXPECT_EQ(Shown(), (QStringList{"5333", "3000", "300", "17.78", "10.00"}));
  // The next move is coupled by the typed ratio.
  Click("rbARW");
  Enter("nsePixW", "4800");
  EXPECT_EQ(Field("nsePixH")->text(), "2700");
}

// Typed terms on a square picture couple by their ratio, and Reset brings
// back the picture's size and ratio.
TEST_F(PrintCalculatorPanel, TypedTermsOnASquarePictureCoupleAndResetBringsThePictureBack) {
  ShowPicture(800, 800);
  Enter("nseAR1", "16");
  Enter("nseAR2", "9");
  EXPECT_TRUE(Find<QRadioButton>("rbLandscape")->isChecked());
  EXPECT_EQ(Field("nsePixH")->text(), "450");
  Find<QSlider>("tbPixW")->setValue(1600);
  EXPECT_EQ(Field("nsePixH")->text(), "900");
  Click("btPixReset");
  EXPECT_EQ(Field("nsePixW")->text(), "800");
  EXPECT_EQ(Field("nsePixH")->text(), "800");
  EXPECT_TRUE(Find<QRadioButton>("rbSquare")->isChecked());
}

// Before any picture the second term typed first does not fix the orientation.
TEST_F(PrintCalculatorPanel, TermsTypedBeforeAnyPictureSetTheOrientationEachTime) {
  Enter("nseAR2", "2");
  EXPECT_TRUE(Find<QRadioButton>("rbPortrait")->isChecked());
  Enter("nseAR1", "3");
  EXPECT_TRUE(Find<QRadioButton>("rbLandscape")->isChecked());
  Enter("nsePixW", "300");
  EXPECT_EQ(Field("nsePixH")->text(), "200");
}

TEST_F(PrintCalculatorPanel, EachGroupTellsItsValues) {
  ShowPicture(4000, 3000);
  const std::pair<const char*, const char*> groups[] = {{"pnAR", "Aspect Ratio"},
                                                        {"pnPPI", "Resolution"},
                                                        {"pnPix", "Pixel Dimensions"},
                                                        {"pnDoc", "Document Size"}};
  for (const auto& [group, name] : groups) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Find(group));
    EXPECT_EQ(accessible->role(), QAccessible::Grouping) << group;
    EXPECT_EQ(accessible->text(QAccessible::Name), name);
  }
  EXPECT_EQ(AccessibleValue("pnAR"), "4:3, landscape");
  EXPECT_EQ(AccessibleValue("pnPPI"), "300 pixels per inch");
  EXPECT_EQ(AccessibleValue("pnPix"), "4000 by 3000 pixels");
  EXPECT_EQ(AccessibleValue("pnDoc"), "13.33 by 10.00 inches");
  Click("rbPPIcm");
  Click("rbDoccm");
  Enter("nsePixW", "1200");
  EXPECT_EQ(AccessibleValue("pnPPI"), "118 pixels per centimetre");
  EXPECT_EQ(AccessibleValue("pnPix"), "1200 by 900 pixels");
  EXPECT_EQ(AccessibleValue("pnDoc"), "10.2 by 7.6 centimetres");
}

}  // namespace
