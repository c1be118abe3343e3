// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/TfrmPQR.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "common/core/IniFile.h"
#include "common/widgets/ClickLabel.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/ResolutionView.h"
#include "modules/pqr/TfrmPicView.h"

namespace {

// Drives a real TfrmPQR panel with clicks, keys and slider moves, finding its controls by object
// name, and compares what the controls, the model and the settings file then hold. The fixture
// starts a panel from an ini file in a temporary directory and writes the settings back when it
// closes, so a test can restart the panel on a text of its choice. The panel starts in the EXIF
// view unless the file says otherwise, so calculator tests call SwitchToCalculator() before they
// look up a control. Stored settings are tested by a parameterised fixture near the end.
const QColor kGreen(0x7a, 0xe5, 0x8f);
// Background of the group whose lock is on; groups without the lock have kGreen.
const QColor kRed(0xe5, 0x9e, 0x9e);

class TfrmPQRTest : public testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Close(); }

  void Start() {
    settings_ = kv::IniFile(dir_.filePath("kelvane.ini").toStdString());
    panel_ = std::make_unique<TfrmPQR>();
    panel_->InitModule(kv::ReadPictureSettings(settings_));
    panel_->resize(542, 369);
    panel_->show();
  }
  void Close() {
    if (panel_) {
      kv::WritePictureSettings(settings_, panel_->CloseModule());
      settings_.Save();
    }
    panel_.reset();
  }
  // Starts again from this settings file (the running panel writes its own first).
  void RestartWith(const QByteArray& ini) {
    Close();
    WriteIni(ini);
    Start();
  }
  void WriteIni(const QByteArray& text) {
    QFile f(dir_.filePath("kelvane.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  std::string Stored(const char* key) const { return settings_.ReadString("PQR", key, "<missing>"); }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    // The class has to match as well as the name. A miss is reported with the name but does not
    // end the test, and the null pointer still goes back to the caller.
    T* w = panel_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  TdpNumSpinEdit* Field(const char* name) const { return Find<TdpNumSpinEdit>(name); }
  QSlider* Slider(const char* name) const { return Find<QSlider>(name); }
  // Looked up anew on each call, so it follows the panel in use; a reference kept across
  // RestartWith() would belong to the old panel.
  kv::ResolutionModel& Model() const { return Find<TkvResolutionView>("pnCAR")->Model(); }
  QColor Background(const char* group) const { return Find(group)->palette().color(QPalette::Window); }
  // With all text selected the first key replaces the old value. The keys arrive one by one, so
  // the field also passes through 9, 99 and 999 on the way to 9999.
  void Type(TdpNumSpinEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  void SwitchToCalculator() {
    // The button toggles, so a click while the calculator is already shown would lead back to the
    // EXIF view.
    if (panel_->PrefsEXIF()) QTest::mouseClick(Find<QPushButton>("btMode"), Qt::LeftButton);
  }

  // Declared first because the settings path is built from it. Members are destroyed in reverse
  // order, so the directory outlives the settings and the panel.
  QTemporaryDir dir_;
  kv::IniFile settings_{dir_.filePath("kelvane.ini").toStdString()};
  std::unique_ptr<TfrmPQR> panel_;
};

TEST_F(TfrmPQRTest, StartsInTheExifViewWithTheCalculatorAtItsDefaults) {
  EXPECT_EQ(panel_->WinMinWidth(), 550);
  EXPECT_EQ(panel_->WinMinHeight(), 475);
  EXPECT_TRUE(Find("pnEXIF")->isVisible());
  EXPECT_FALSE(Find("pnCAR")->isVisible());
  EXPECT_EQ(Find<QPushButton>("btMode")->text(), "C.A.R.");

  SwitchToCalculator();
  EXPECT_EQ(Field("nsePPI")->text(), "300");
  EXPECT_EQ(Field("nsePPI")->Title()->text(), "PPI");
  EXPECT_TRUE(Find<QRadioButton>("rbPPIin")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("rbDocin")->isChecked());
  EXPECT_EQ(Slider("tbPixW")->value(), 1);
  EXPECT_EQ(Slider("tbDocW")->value(), 1000);
  // No entry is selected, although both ratio terms show 1.
  EXPECT_EQ(Find<QComboBox>("cbAR")->currentIndex(), -1);
  EXPECT_EQ(Field("nseAR1")->text(), "1");
  EXPECT_EQ(Field("nseAR2")->text(), "1");
  EXPECT_EQ(Field("nsePixWO")->text(), "1");
  for (const char* orientation : {"rbPortrait", "rbLandscape", "rbSquare"})
    EXPECT_FALSE(Find<QRadioButton>(orientation)->isChecked()) << orientation;
  for (const char* lock : {"btPPI", "btPix", "btDoc"}) EXPECT_EQ(Find<QPushButton>(lock)->text(), "X");
  for (const char* group : {"pnPPI", "pnPix", "pnDoc"}) EXPECT_EQ(Background(group), kGreen) << group;
  EXPECT_EQ(Background("pnAR"), QColor(191, 189, 15));
  // Lock buttons in the top right corners of their groups.
  QWidget* btPix = Find("btPix");
  // topRight() is the last column inside the button, so width - 3 leaves two free columns at the
  // right, as y = 2 leaves two free rows above.
  EXPECT_EQ(btPix->geometry().topRight(), QPoint(Find("pnPix")->width() - 3, 2));
}

// Every control of the calculator with what it shows, sorted.
QStringList ShownBy(const QWidget* calculator) {
  QStringList shown;
  // The search goes through all levels, so the inner widgets of compound controls are compared
  // too.
  for (const QWidget* w : calculator->findChildren<QWidget*>()) {
    QString state = QString::fromLatin1(w->metaObject()->className()) + ' ' + w->objectName() +
                    (w->isEnabled() ? "" : " disabled") + ' ' + w->palette().color(QPalette::Window).name();
    // These classes do not derive from one another, so at most one branch applies. A widget of
    // another class is described by class, name, enabled state and colour alone.
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
      state += " [" + edit->text() + (edit->isReadOnly() ? "] read-only" : "]");
    else if (const auto* label = qobject_cast<const QLabel*>(w))
      state += " [" + label->text() + ']';
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
      state += " [" + button->text() + (button->isChecked() ? "] checked" : "]");
    else if (const auto* slider = qobject_cast<const QSlider*>(w))
      state += QStringLiteral(" %1 of %2").arg(slider->value()).arg(slider->maximum());
    else if (const auto* box = qobject_cast<const QComboBox*>(w))
      state += QStringLiteral(" entry %1").arg(box->currentIndex());
    shown << state;
  }
  // Child order follows the order of creation, which may differ between the two ways of starting;
  // sorting leaves only differences in content.
  shown.sort();
  return shown;
}

// The calculator's controls are made when it is first shown; what changed
// before must show as it would had they been there all along.
TEST_F(TfrmPQRTest, CalculatorShownLateShowsWhatItWouldHaveShownThroughout) {
  // Each change takes the panel as an argument because it runs on two panels in turn. The view and
  // its model can be reached before the controls exist, so the same code works for both.
  const std::pair<const char*, std::function<void(TfrmPQR&)>> changes[] = {
      {"nothing", [](TfrmPQR&) {}},
      {"a 4:3 picture",
       [](TfrmPQR& panel) { panel.findChild<TkvResolutionView*>()->Model().ShowPicture(4000, 3000); }},
      {"a picture of no preset",
       [](TfrmPQR& panel) { panel.findChild<TkvResolutionView*>()->Model().ShowPicture(1234, 777); }},
      {"units in cm and the pixel lock",
       [](TfrmPQR& panel) {
         panel.SetPrefsUnitPPI(false);
         panel.SetPrefsUnitDoc(false);
         panel.SetPrefsCalcLock(2);
       }},
      {"a picture cleared",
       [](TfrmPQR& panel) {
         panel.findChild<TkvResolutionView*>()->Model().ShowPicture(800, 600);
         panel.ClearFileDisplay();
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Starting in the EXIF view means the change below happens before the calculator's controls
    // are made.
    RestartWith("[PQR]\nEXIF=1\n");
    change(*panel_);
    SwitchToCalculator();
    // Kept as text, since the next restart destroys these widgets.
    const QStringList late = ShownBy(Find("pnCAR"));

    // Here the calculator is the first view, so its controls exist when the same change is made
    // and have to follow it live.
    RestartWith("[PQR]\nEXIF=0\n");
    change(*panel_);
    EXPECT_EQ(late, ShownBy(Find("pnCAR")));
  }
}

TEST_F(TfrmPQRTest, ControlsCarryTheirAccessibleNames) {
  SwitchToCalculator();
  // Names that would be alike in two groups carry the group in brackets: the inch buttons of the
  // resolution and of the document must be told apart without seeing them.
  const std::pair<const char*, const char*> names[] = {
      {"cbAR", "Aspect ratio preset"}, {"nseAR1", "Ratio width term"}, {"nseAR2", "Ratio height term"},
      {"rbPortrait", "Portrait"}, {"rbLandscape", "Landscape"}, {"rbSquare", "Square"},
      {"tbPPI", "Resolution slider"}, {"nsePPI", "Resolution"}, {"rbPPIin", "Per inch (resolution)"},
      {"rbPPIcm", "Per centimetre (resolution)"}, {"btPPI", "Lock resolution"}, {"tbPixW", "Width slider"},
      {"tbPixH", "Height slider"}, {"nsePixW", "Pixel width"}, {"nsePixH", "Pixel height"},
      {"nsePixWO", "Original width"}, {"nsePixHO", "Original height"}, {"btPixReset", "Reset pixels"},
      {"btPix", "Lock pixel dimensions"}, {"tbDocW", "Document width slider"},
      {"tbDocH", "Document height slider"}, {"nseDocW", "Document width"}, {"nseDocH", "Document height"},
      {"rbDocin", "Inches (document)"}, {"rbDoccm", "Centimetres (document)"}, {"btDoc", "Lock document size"},
      {"btMode", "Switch view"}};
  for (const auto& [object, name] : names) EXPECT_EQ(Find(object)->accessibleName(), name) << object;
  // A combo box is announced by its entry, so its caption is tied to it as well.
  auto* cbAR = Find<QComboBox>("cbAR");
  EXPECT_EQ(Find<QLabel>("lbAR")->buddy(), cbAR);
  // Any text will do; its wording is not fixed here.
  EXPECT_FALSE(cbAR->accessibleDescription().isEmpty());
}

TEST_F(TfrmPQRTest, ModeButtonSwitchesTheViewsAndNamesTheOtherOne) {
  auto* btMode = Find<QPushButton>("btMode");
  QTest::mouseClick(btMode, Qt::LeftButton);
  EXPECT_FALSE(panel_->PrefsEXIF());
  EXPECT_TRUE(Find("pnCAR")->isVisible());
  EXPECT_FALSE(Find("pnEXIF")->isVisible());
  EXPECT_EQ(btMode->text(), "EXIF");
  QTest::mouseClick(btMode, Qt::LeftButton);
  EXPECT_TRUE(panel_->PrefsEXIF());
  EXPECT_TRUE(Find("pnEXIF")->isVisible());
  EXPECT_FALSE(Find("pnCAR")->isVisible());
  EXPECT_EQ(btMode->text(), "C.A.R.");
}

TEST_F(TfrmPQRTest, PixelLockBlocksThePixelControlsAndASecondClickClearsIt) {
  SwitchToCalculator();
  const char* pixelFields[] = {"nsePixW", "nsePixH", "nsePixWO", "nsePixHO"};
  // The pixel group is lock 2; the resolution is 1 and the document 3.
  QTest::mouseClick(Find<QPushButton>("btPix"), Qt::LeftButton);
  EXPECT_EQ(panel_->PrefsCalcLock(), 2);
  EXPECT_EQ(Background("pnPix"), kRed);
  EXPECT_EQ(Find<QPushButton>("btPix")->text(), "=");
  EXPECT_EQ(Background("pnPPI"), kGreen);
  EXPECT_FALSE(Slider("tbPixW")->isEnabled());
  EXPECT_FALSE(Slider("tbPixH")->isEnabled());
  // Unlike the sliders, the fields are made read-only, so their text is guarded by that flag and
  // their up/down has to be disabled separately.
  for (const char* name : pixelFields) {
    EXPECT_TRUE(Field(name)->isReadOnly()) << name;
    EXPECT_FALSE(Field(name)->UD()->isEnabled()) << name;
  }
  // No picture has been shown, so the field holds its start value 1. Without the read-only flag
  // the key would have changed it.
  QTest::keyClicks(Field("nsePixW"), "5");
  EXPECT_EQ(Field("nsePixW")->text(), "1");
  // The lock reaches its own group only; the resolution can still be stepped.
  EXPECT_TRUE(Field("nsePPI")->UD()->isEnabled());

  QTest::mouseClick(Find<QPushButton>("btPix"), Qt::LeftButton);
  EXPECT_EQ(panel_->PrefsCalcLock(), 0);
  for (const char* group : {"pnPPI", "pnPix", "pnDoc"}) EXPECT_EQ(Background(group), kGreen) << group;
  for (const char* lock : {"btPPI", "btPix", "btDoc"}) EXPECT_EQ(Find<QPushButton>(lock)->text(), "X");
  EXPECT_TRUE(Slider("tbPixW")->isEnabled());
  for (const char* name : pixelFields) EXPECT_FALSE(Field(name)->isReadOnly()) << name;

  QTest::mouseClick(Find<QPushButton>("btDoc"), Qt::LeftButton);
  // One lock is held at a time: this click moves it from 3 to 1, so the document group turns green
  // without a click on its own button.
  QTest::mouseClick(Find<QPushButton>("btPPI"), Qt::LeftButton);
  EXPECT_EQ(panel_->PrefsCalcLock(), 1);
  EXPECT_EQ(Background("pnDoc"), kGreen);
  EXPECT_FALSE(Slider("tbPPI")->isEnabled());
  EXPECT_TRUE(Field("nsePPI")->isReadOnly());
}

TEST_F(TfrmPQRTest, WidthTypedBeyondTheSliderShowsTheLimitAndTheHeightFollows) {
  SwitchToCalculator();
  Model().ShowPicture(4000, 3000);
  EXPECT_EQ(Field("nsePixW")->text(), "4000");
  EXPECT_EQ(Field("nsePixWO")->text(), "4000");
  // The slider ends at 6000, so 9999 is cut to that, and the height follows the 4:3 picture: 6000
  // * 3 / 4 = 4500.
  Type(Field("nsePixW"), "9999");
  EXPECT_EQ(Slider("tbPixW")->value(), 6000);
  EXPECT_EQ(Field("nsePixW")->text(), "6000");
  EXPECT_EQ(Slider("tbPixH")->value(), 4500);
  EXPECT_EQ(Field("nsePixH")->text(), "4500");
  // Again while the slider already stands at the limit: the field must not keep 9999.
  Type(Field("nsePixW"), "9999");
  EXPECT_EQ(Field("nsePixW")->text(), "6000");
}

TEST_F(TfrmPQRTest, OutOfRangeOrHalfTypedFieldsSettleOnTheValueInForce) {
  SwitchToCalculator();
  panel_->activateWindow();
  // Focus changes reach the fields only in an active window, and the checks on leaving a field
  // below depend on them.
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
  Model().ShowPicture(4000, 3000);
  TdpNumSpinEdit* width = Field("nsePixW");
  Type(width, "0");
  EXPECT_EQ(Slider("tbPixW")->value(), 1);
  EXPECT_EQ(width->text(), "1");

  Type(Field("nsePPI"), "0");
  EXPECT_EQ(Slider("tbPPI")->value(), 1);
  EXPECT_EQ(Field("nsePPI")->text(), "1");

  // Emptied: nothing moves while it is empty, and leaving it shows the value in force.
  Slider("tbPixW")->setValue(2000);
  width->setFocus();
  width->selectAll();
  QTest::keyClick(width, Qt::Key_Backspace);
  EXPECT_EQ(width->text(), "");
  EXPECT_EQ(Slider("tbPixW")->value(), 2000);
  // Moving the focus away is what makes the width field write its value back.
  Field("nsePixH")->setFocus();
  EXPECT_EQ(width->text(), "2000");
  EXPECT_EQ(Slider("tbPixW")->value(), 2000);
  // 2000 * 3 / 4: the height would differ if the empty text had been taken for a number at any
  // point.
  EXPECT_EQ(Slider("tbPixH")->value(), 1500);

  // Half typed ("12E" on the way to an exponent): left alone, then the value in force.
  Type(width, "12E");
  EXPECT_EQ(width->text(), "12E");
  // The slider followed 1 and then 12; the E makes no number, so it stays at 12.
  EXPECT_EQ(Slider("tbPixW")->value(), 12);
  // Type() sends keys straight to the widget without moving the focus, which is still on the
  // height. The width must have the focus before it can lose it.
  width->setFocus();
  Field("nsePixH")->setFocus();
  EXPECT_EQ(width->text(), "12");
}

TEST_F(TfrmPQRTest, SliderAndFieldStepEachOtherAndTheCouplingEnds) {
  SwitchToCalculator();
  Model().ShowPicture(1920, 1080);
  // The spies are made after the picture is shown, so the moves it causes are not counted.
  QSignalSpy widthMoves(Slider("tbPixW"), &QSlider::valueChanged);
  QSignalSpy heightMoves(Slider("tbPixH"), &QSlider::valueChanged);
  // The chain ends because 1922 gives 1081.125, which rounds to the 1081 the height slider already
  // has, and a slider sends no signal for an unchanged value.
  Slider("tbPixW")->setValue(1921);
  // 1921 gives 1081, which gives the width back as 1922: two moves and one, then rest.
  EXPECT_EQ(widthMoves.count(), 2);
  EXPECT_EQ(heightMoves.count(), 1);
  EXPECT_EQ(Field("nsePixW")->text(), "1922");
  EXPECT_EQ(Field("nsePixH")->text(), "1081");

  // Keyboard on the slider: a line step of 10 (a square pair, so the width stays put).
  Model().ShowPicture(800, 800);
  Slider("tbPixW")->setValue(1000);
  QTest::keyClick(Slider("tbPixW"), Qt::Key_Right);
  EXPECT_EQ(Field("nsePixW")->text(), "1010");
  EXPECT_EQ(Slider("tbPixH")->value(), 1010);

  // The field's up/down steps the slider, also past its end.
  TdpNumSpinEdit* width = Field("nsePixW");
  // The field steps by 1, where the slider's own key stepped by 10.
  QTest::keyClick(width, Qt::Key_Up);
  EXPECT_EQ(Slider("tbPixW")->value(), 1011);
  Slider("tbPixW")->setValue(6000);
  QTest::keyClick(width, Qt::Key_Up);
  EXPECT_EQ(width->text(), "6000");
  EXPECT_EQ(Slider("tbPixW")->value(), 6000);
  // Above 999 the up/down writes no thousands separator the field could not hold.
  Slider("tbPPI")->setValue(999);
  QTest::keyClick(Field("nsePPI"), Qt::Key_Up);
  EXPECT_EQ(Field("nsePPI")->text(), "1000");
  EXPECT_EQ(Slider("tbPPI")->value(), 1000);
}

TEST_F(TfrmPQRTest, ResetAndOriginalsFollowThePicture) {
  SwitchToCalculator();
  Model().ShowPicture(12000, 9000);
  // Originals are shown whole, not cut to four digits; the pair is scaled to the limit.
  EXPECT_EQ(Field("nsePixWO")->text(), "12000");
  EXPECT_EQ(Field("nsePixHO")->text(), "9000");
  EXPECT_EQ(Field("nsePixW")->text(), "6000");
  EXPECT_EQ(Field("nsePixH")->text(), "4500");
  Model().ShowPicture(4000, 3000);
  // Moves both values off the original size, so the reset has something to undo: the height goes
  // to 1500 with the width.
  Slider("tbPixW")->setValue(2000);
  EXPECT_EQ(Slider("tbPixH")->value(), 1500);
  QTest::mouseClick(Find<QPushButton>("btPixReset"), Qt::LeftButton);
  EXPECT_EQ(Field("nsePixW")->text(), "4000");
  EXPECT_EQ(Field("nsePixH")->text(), "3000");
  EXPECT_EQ(panel_->CalcPW(), 4000);
}

TEST_F(TfrmPQRTest, PerCentimetreConvertsOnceAndBack) {
  SwitchToCalculator();
  // A click checks one button and unchecks the other. If both changes converted the value, 300
  // would become 118 and then 46.
  QTest::mouseClick(Find<QRadioButton>("rbPPIcm"), Qt::LeftButton);
  EXPECT_FALSE(panel_->PrefsUnitPPI());
  EXPECT_EQ(Field("nsePPI")->Title()->text(), "PPC");
  EXPECT_EQ(Slider("tbPPI")->maximum(), 1890);
  // The up/down keeps a maximum of its own, which has to change along with the slider's.
  EXPECT_EQ(Field("nsePPI")->UD()->Max(), 1890);
  EXPECT_EQ(Field("nsePPI")->text(), "118");
  EXPECT_FALSE(Find<QRadioButton>("rbPPIin")->isChecked());
  QTest::mouseClick(Find<QRadioButton>("rbPPIin"), Qt::LeftButton);
  EXPECT_EQ(Field("nsePPI")->Title()->text(), "PPI");
  EXPECT_EQ(Slider("tbPPI")->maximum(), 4800);
  // 118 * 2.54 is 299.72, so rounding brings back the 300 it came from.
  EXPECT_EQ(Field("nsePPI")->text(), "300");
  // The top of the range converts to the top of the other.
  Slider("tbPPI")->setValue(4800);
  QTest::mouseClick(Find<QRadioButton>("rbPPIcm"), Qt::LeftButton);
  EXPECT_EQ(Field("nsePPI")->text(), "1890");
}

// The value in the old unit times or over 2.54, to the nearest integer (a
// half to the even one), then clamped to the new unit's range.
int Converted(int value, bool toPerInch) {
  // nearbyintl() follows the current rounding mode, by default half to even. Halves arise only on
  // the way to per inch, at odd multiples of 25: 25 * 2.54 is 63.5.
  const long double exact = toPerInch ? value * 2.54L : value / 2.54L;
  // The clamp comes after the rounding and matters at both ends: 1890 per cm rounds to 4801 and
  // becomes 4800, and 1 per inch rounds to 0 and becomes 1.
  return std::clamp(static_cast<int>(std::nearbyintl(exact)), 1, toPerInch ? 4800 : 1890);
}

TEST_F(TfrmPQRTest, EveryResolutionConvertsByTheRuleBothWays) {
  SwitchToCalculator();
  auto* perInch = Find<QRadioButton>("rbPPIin");
  auto* perCm = Find<QRadioButton>("rbPPIcm");
  QSlider* slider = Slider("tbPPI");
  TdpNumSpinEdit* field = Field("nsePPI");
  // Sets the value in the unit in force, clicks the other unit's button and
  // expects the converted value on the slider, in the field and in the model.
  auto expectSwitch = [&](int value, QRadioButton* to, bool toPerInch) {
    slider->setValue(value);
    // Makes sure the value was taken as given, in range for the unit in force, before the switch
    // is judged.
    ASSERT_EQ(field->text(), QString::number(value));
    const int expected = Converted(value, toPerInch);
    QTest::mouseClick(to, Qt::LeftButton);
    ASSERT_EQ(panel_->PrefsUnitPPI(), toPerInch);
    EXPECT_EQ(slider->value(), expected);
    EXPECT_EQ(field->text(), QString::number(expected));
    EXPECT_EQ(Model().Resolution(), expected);
  };
  for (int ppi = 1; ppi <= 4800; ++ppi) {
    SCOPED_TRACE(testing::Message() << ppi << " per inch");
    // Leaves the panel per cm, and the second switch brings it back, so each pass starts per inch.
    // The value need not return to where it began: 2 per inch gives 1 per cm, and that gives 3.
    expectSwitch(ppi, perCm, false);
    // And the converted value straight back.
    expectSwitch(slider->value(), perInch, true);
    // An ASSERT inside the lambda leaves only the lambda, so the loop has to look for failures
    // itself. It stops at the first bad value instead of reporting thousands.
    if (HasFailure()) return;
  }
  // The first loop ended per inch, while the second needs to start per cm.
  QTest::mouseClick(perCm, Qt::LeftButton);
  for (int ppc = 1; ppc <= 1890; ++ppc) {
    SCOPED_TRACE(testing::Message() << ppc << " per cm");
    expectSwitch(ppc, perInch, true);
    expectSwitch(slider->value(), perCm, false);
    if (HasFailure()) return;
  }
}

TEST_F(TfrmPQRTest, ResolutionConversionKeepsTheRulesExamples) {
  struct Row {
    int value;
    bool toPerInch;
    int expected;
  };
  // Halves go to the even neighbour; the top of each range meets the other's.
  const Row rows[] = {{2400, false, 945}, {945, true, 2400}, {4800, false, 1890}, {1890, true, 4800},
                      {25, true, 64},     {75, true, 190},   {300, false, 118},   {118, true, 300},
                      {1, false, 1}};
  // Checks Converted() itself against fixed numbers, because the full sweep takes its expected
  // values from it. For instance 2400 / 2.54 is 944.88 and gives 945, and 945 * 2.54 is 2400.3 and
  // gives 2400.
  for (const Row& r : rows) EXPECT_EQ(Converted(r.value, r.toPerInch), r.expected) << r.value;
}

TEST_F(TfrmPQRTest, PresetListChangesOnlyTheTermsAndOrientationIsTheUsersToPick) {
  SwitchToCalculator();
  Model().ShowPicture(4000, 3000);
  auto* cbAR = Find<QComboBox>("cbAR");
  EXPECT_EQ(cbAR->currentText(), "4:3");
  EXPECT_TRUE(Find<QRadioButton>("rbLandscape")->isChecked());
  cbAR->setFocus();
  QTest::keyClick(cbAR, Qt::Key_Down);
  QTest::keyClick(cbAR, Qt::Key_Down);
  EXPECT_EQ(cbAR->currentText(), "16:9");
  EXPECT_EQ(Field("nseAR1")->text(), "16");
  EXPECT_EQ(Field("nseAR2")->text(), "9");
  EXPECT_DOUBLE_EQ(panel_->CalcAR(), 4000.0 / 3000.0);
  EXPECT_EQ(Slider("tbPixW")->value(), 4000);
  EXPECT_EQ(Slider("tbPixH")->value(), 3000);
  EXPECT_TRUE(Find<QRadioButton>("rbLandscape")->isChecked());

  QTest::mouseClick(Find<QRadioButton>("rbSquare"), Qt::LeftButton);
  Slider("tbPixW")->setValue(2000);
  EXPECT_EQ(Slider("tbPixH")->value(), 2000);
  EXPECT_FALSE(Find<QRadioButton>("rbLandscape")->isChecked());

  // "AR Lock" off uncouples the pair; on again, the width leads it back.
  QTest::mouseClick(Find<QCheckBox>("cxARLock"), Qt::LeftButton);
  EXPECT_FALSE(Find("rbARW")->isEnabled());
  EXPECT_FALSE(Find("rbARH")->isEnabled());
  Slider("tbPixW")->setValue(2500);
  EXPECT_EQ(Slider("tbPixH")->value(), 2000);
  QTest::mouseClick(Find<QCheckBox>("cxARLock"), Qt::LeftButton);
  EXPECT_TRUE(Find("rbARW")->isEnabled());
  EXPECT_EQ(Slider("tbPixH")->value(), 2500);
}

TEST_F(TfrmPQRTest, OrientationChosenThroughTheAccessibleToggleCouplesTheNextChange) {
  SwitchToCalculator();
  Model().ShowPicture(4000, 3000);
  struct Case {
    const char* button;
    kv::Orientation orientation;
    int width, height;  // the pixel pair after the width is set to `width`
  };
  const Case cases[] = {{"rbSquare", kv::Orientation::Square, 2000, 2000},
                        {"rbPortrait", kv::Orientation::Portrait, 1500, 2000},
                        {"rbLandscape", kv::Orientation::Landscape, 2000, 1500}};
  for (const Case& c : cases) {
    auto* button = Find<QRadioButton>(c.button);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // As a screen reader does it: by the action's name, with no click.
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(button->isChecked()) << c.button;
    EXPECT_EQ(Model().GetOrientation(), c.orientation) << c.button;
    Slider("tbPixW")->setValue(c.width);
    EXPECT_EQ(Slider("tbPixH")->value(), c.height) << c.button;
  }
  // The model's own writes are not taken back as choices: a new picture sets its own.
  Model().ShowPicture(3000, 4000);
  EXPECT_EQ(Model().GetOrientation(), kv::Orientation::Portrait);
  EXPECT_TRUE(Find<QRadioButton>("rbPortrait")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("rbLandscape")->isChecked());
}

// One stored section, the state the panel should take from it, and the text it should write back.
struct StoredCase {
  const char* name;
  QByteArray ini;
  bool exif, unitPPI, unitDoc, force;
  // A plain int, since values outside 0..3 must come through unchanged down to the lowest one.
  int lock;
  const char* marked;  // the red group, or none
  const char* written; // the section after closing
};

// A class of its own, because parameterised tests need the parameter interface, which the plain
// tests of the base fixture do without.
class TfrmPQRSettingsTest : public TfrmPQRTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(TfrmPQRSettingsTest, StoredValuesApplyAndRoundTrip) {
  const StoredCase& c = GetParam();
  // SetUp() has already started a panel on default settings; this replaces it with one that reads
  // the case's text.
  RestartWith(c.ini);
  EXPECT_EQ(panel_->PrefsEXIF(), c.exif);
  EXPECT_EQ(Find("pnCAR")->isVisibleTo(panel_.get()), !c.exif);
  // The calculator's controls are made when it is first shown, from the settings applied before.
  SwitchToCalculator();
  EXPECT_EQ(panel_->PrefsUnitPPI(), c.unitPPI);
  EXPECT_EQ(Find<QRadioButton>(c.unitPPI ? "rbPPIin" : "rbPPIcm")->isChecked(), true);
  // The resolution is not among the stored settings, so the per cm cases show the default 300
  // converted to 118.
  EXPECT_EQ(Field("nsePPI")->text(), c.unitPPI ? "300" : "118");
  EXPECT_EQ(panel_->PrefsUnitDoc(), c.unitDoc);
  EXPECT_EQ(Find<QRadioButton>(c.unitDoc ? "rbDocin" : "rbDoccm")->isChecked(), true);
  EXPECT_EQ(panel_->PrefsForcePreView(), c.force);
  EXPECT_EQ(Find<QCheckBox>("cxForcePreview")->isChecked(), c.force);
  EXPECT_EQ(panel_->PrefsCalcLock(), c.lock);
  // An empty mark equals no group name, so all three groups are then expected to be green.
  for (const char* group : {"pnPPI", "pnPix", "pnDoc"})
    EXPECT_EQ(Background(group), qstrcmp(group, c.marked) == 0 ? kRed : kGreen) << group;
  // The view in force is saved on closing, so without this click a stored EXIF=1 would be written
  // as 0.
  if (c.exif) QTest::mouseClick(Find<QPushButton>("btMode"), Qt::LeftButton);  // back to the stored view
  Close();
  QFile f(dir_.filePath("kelvane.ini"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  // Compares from the section header to the end of the file, key order included. Keys already in
  // the file keep their place and missing ones are appended: NegativeLock still begins with
  // UnitPPI and CalcLock.
  EXPECT_EQ(text.mid(text.indexOf("[PQR]")), QByteArray(c.written));
  // Reads back the file just written, which shows that the normalised values mean the same as the
  // original ones.
  Start();
  EXPECT_EQ(panel_->PrefsEXIF(), c.exif);
  EXPECT_EQ(panel_->PrefsUnitPPI(), c.unitPPI);
}

// The last argument names each test after its case, so case names must be unique and contain only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stored, TfrmPQRSettingsTest,
    testing::Values(
        StoredCase{"Missing", "", true, true, true, false, 0, "",
                   "[PQR]\nForcePreview=0\nEXIF=1\nUnitDoc=1\nUnitPPI=1\nCalcLock=0\nAllTypes=0\n"},
        StoredCase{"AllSet", "[PQR]\nForcePreview=1\nEXIF=0\nUnitDoc=0\nUnitPPI=0\nCalcLock=3\nAllTypes=1\n", false,
                   false, false, true, 3, "pnDoc",
                   "[PQR]\nForcePreview=1\nEXIF=0\nUnitDoc=0\nUnitPPI=0\nCalcLock=3\nAllTypes=1\n"},
        // Any number but 0 is true and goes back as 1; what is no number is the default.
        // A lock outside 0..3 marks no group and is kept as stored.
        StoredCase{"Odd", "[PQR]\nForcePreview=x\nEXIF=-1\nUnitDoc=2\nUnitPPI=7\nCalcLock=9\n", true, true,
                   true, false, 9, "", "[PQR]\nForcePreview=0\nEXIF=1\nUnitDoc=1\nUnitPPI=1\nCalcLock=9\nAllTypes=0\n"},
        StoredCase{"NegativeLock", "[PQR]\nUnitPPI=0\nCalcLock=-2147483648\n", true, false, true, false,
                   INT32_MIN, "", "[PQR]\nUnitPPI=0\nCalcLock=-2147483648\nForcePreview=0\nEXIF=1\nUnitDoc=1\nAllTypes=0\n"}),
    [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

TEST_F(TfrmPQRTest, AStoredLockOutOfRangeGivesWayToTheNextClick) {
  RestartWith("[PQR]\nCalcLock=9\n");
  SwitchToCalculator();
  // 9 is not this button's group, so the click marks group 2 instead of clearing the lock.
  QTest::mouseClick(Find<QPushButton>("btPix"), Qt::LeftButton);
  EXPECT_EQ(panel_->PrefsCalcLock(), 2);
  EXPECT_EQ(Background("pnPix"), kRed);
}

TEST_F(TfrmPQRTest, ForceThumbnailLabelTogglesTheBox) {
  auto* box = Find<QCheckBox>("cxForcePreview");
  // The label and the box must act on the same setting: a click on the label turns it on, and one
  // on the box turns it off again.
  QTest::mouseClick(Find<TkvClickLabel>("lbForcePreView"), Qt::LeftButton);
  EXPECT_TRUE(panel_->PrefsForcePreView());
  EXPECT_TRUE(box->isChecked());
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(panel_->PrefsForcePreView());
}

TEST_F(TfrmPQRTest, ThumbnailDoubleClickOpensThePreviewWithTheHeldPicture) {
  TfrmPicView preview;
  panel_->SetPreviewWindow(&preview);
  auto* thumb = Find<TkvPictureView>("imThumb");
  QTest::mouseDClick(thumb, Qt::LeftButton);
  ASSERT_TRUE(preview.isVisible());
  EXPECT_TRUE(preview.Picture().isNull());  // no file shown yet: a black screen
  // Closed so that the second double click has to open the window again.
  preview.close();

  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // The picture is set on imFileInfo while the click goes to imThumb, so the preview must take the
  // held picture and not what the thumbnail shows.
  Find<TkvPictureView>("imFileInfo")->SetPicture(picture);
  QTest::mouseDClick(thumb, Qt::LeftButton);
  ASSERT_TRUE(preview.isVisible());
  EXPECT_EQ(preview.Picture(), picture);
  // The window is modal, yet opening it does not block: the double click returns while the preview
  // is still on screen, which lets the test go on.
  EXPECT_EQ(QApplication::activeModalWidget(), &preview);
  preview.close();
  EXPECT_FALSE(preview.isVisible());
}

}  // namespace
