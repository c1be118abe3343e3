// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/brc/TfrmBRC.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "common/core/IniFile.h"
#include "common/widgets/Accessibility.h"
#include "common/widgets/Clipboard.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/Theme.h"
#include "tests/support/ModalGuard.h"

namespace {

// Drives the bitrate panel through its own widgets and checks what they show against stored
// settings, locks and computed values. The fixture hosts a panel in a shown window, feeds it the
// settings read from an ini file in a temporary directory and writes them back whenever it closes
// a panel, so a program restart can be played out inside one test. Tests find controls by object
// name, act by mouse, key, setter or property, then read texts, slider positions and colours. A
// helper near the end works out the expected state of sliders and fields from the panel's Calc
// functions.
constexpr int kLockVideo = 1;
constexpr int kLockLength = 2;
constexpr int kLockFileSize = 3;

class TfrmBRCTest : public testing::Test {
 protected:
  // A screen reader meets the controls as the program presents them.
  static void SetUpTestSuite() { kv::InstallAccessibility(); }
  void SetUp() override { Start(); }
  void TearDown() override {
    if (panel_) Close();
  }

  // A fresh panel given the settings file's section, as at a program start.
  void Start() {
    settings_ = kv::IniFile(IniPath().toStdString());
    host_ = std::make_unique<QWidget>();
    host_->setProperty("PrefsSlim", false);
    panel_ = new TfrmBRC(host_.get());
    panel_->InitModule(kv::ReadBitrateSettings(settings_));
    panel_->resize(350, 308);
    host_->show();
  }
  // The panel's section written as at a program's exit.
  void Close() {
    kv::WriteBitrateSettings(settings_, panel_->CloseModule());
    settings_.Save();
    panel_ = nullptr;
  }
  void Restart() {
    Close();
    Start();
  }
  // Replaces the settings file between two starts.
  void WriteIni(const QByteArray& text) {
    Close();
    QFile f(IniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    Start();
  }
  QByteArray ReadIni() const {
    QFile f(IniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString IniPath() const { return dir_.filePath("kelvane.ini"); }

  template <typename T>
  T* Find(const char* name) const {
    T* w = panel_->findChild<T*>(QString::fromLatin1(name));
    // ASSERT_TRUE returns void and cannot be used in a function with a return value, so a missing
    // control is reported by name here and null is handed on.
    EXPECT_TRUE(w) << name;
    return w;
  }
  QSlider* Slider(const char* name) const { return Find<QSlider>(name); }
  TdpNumSpinEdit* Field(const char* name) const { return Find<TdpNumSpinEdit>(name); }
  QString Text(const char* name) const {
    // Lookup goes by type as well as name. The number fields are found as line edits, the counts
    // as labels, and a combo box gives its current entry rather than its whole list.
    if (auto* edit = panel_->findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
    if (auto* label = panel_->findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
    if (auto* list = panel_->findChild<QComboBox*>(QString::fromLatin1(name))) return list->currentText();
    if (auto* button = panel_->findChild<QPushButton*>(QString::fromLatin1(name))) return button->text();
    ADD_FAILURE() << "no control " << name;
    return {};
  }
  QString Time() const { return Find<QTimeEdit>("dtpLength")->time().toString("H:mm:ss"); }
  // One string in the order video, length, file size: "=" marks the locked value and "?" a free
  // one, so "? ? =" means the file size is computed from the other two.
  QString Locks() const { return Text("btnBitrate") + " " + Text("btnLength") + " " + Text("btnFileSize"); }
  // The user tabbing from the field to the next control.
  void Leave(QWidget* w) {
    // Widgets take keyboard focus only in the active window. Without this the Tab key would cause
    // no focus change, and the checks a field makes when it is left would not run.
    QApplication::setActiveWindow(host_.get());
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Tab);
  }
  QColor Base(QWidget* w) const { return w->palette().color(QPalette::Base); }
  QColor Band(const char* name) const { return Find<QWidget>(name)->palette().color(QPalette::Window); }

  QTemporaryDir dir_;
  // Must be declared after dir_, because members are initialised in declaration order and the path
  // comes from that directory.
  kv::IniFile settings_{dir_.filePath("kelvane.ini").toStdString()};
  std::unique_ptr<QWidget> host_;
  TfrmBRC* panel_ = nullptr;
};

// The temporary directory holds no settings file yet, so each value seen here comes from the
// built-in defaults.
TEST_F(TfrmBRCTest, AFirstRunShowsTheDefaults) {
  EXPECT_EQ(panel_->WinMinWidth(), 350);
  EXPECT_EQ(panel_->WinMinHeight(), 308);
  EXPECT_EQ(Text("cbAudioStreams"), "1 stream");
  EXPECT_EQ(Text("cbAudioFormat"), "MPEG");
  EXPECT_EQ(Text("cbAudioBitrate"), "384");
  EXPECT_EQ(Text("nseVideoBitrate"), "4.5000");
  // Slider positions count ten-thousandths of a Mbps, so 45000 is shown as 4.5000.
  EXPECT_EQ(Slider("tbVideoBitrate")->value(), 45000);
  EXPECT_EQ(Slider("tbVideoBitrate")->maximum(), 99999);
  EXPECT_EQ(Time(), "1:00:00");
  EXPECT_EQ(Text("lbSeconds"), "3600");
  EXPECT_EQ(Text("lbSecondsLabel"), " seconds.");
  // 3600 seconds at the default 25 frames a second.
  EXPECT_EQ(Text("lbFrames"), "90000");
  EXPECT_EQ(Slider("tbLength")->maximum(), 7200);
  EXPECT_EQ(Text("nseFileSize"), "4,096");
  EXPECT_EQ(Slider("tbFileSize")->maximum(), 5120);
  EXPECT_EQ(Field("nseFileSize")->UD()->Max(), 5120);
  EXPECT_EQ(Locks(), "? ? ?");
  EXPECT_EQ(panel_->PrefsCalcLock(), 0);
  EXPECT_EQ(Band("pnBRVideo"), QColor(0x29, 0x4d, 0x30));
  EXPECT_TRUE(Find<QComboBox>("cbAudioBitrate")->isVisible());
  EXPECT_FALSE(Find<QLineEdit>("meAudioBitratePCM")->isVisible());
}

TEST_F(TfrmBRCTest, EveryControlIsNamedForAScreenReader) {
  const std::pair<const char*, const char*> names[] = {
      {"cbAudioStreams", "Audio streams"},      {"cbAudioFormat", "Audio format"},
      {"cbAudioBitrate", "Audio bitrate"},      {"nseVideoBitrate", "Video bitrate"},
      {"tbVideoBitrate", "Video bitrate slider"}, {"tbLength", "Length slider"},
      {"dtpLength", "Length"},                  {"nseFileSize", "File size"},
      {"tbFileSize", "File size slider"},       {"btnBitrate", "Lock video bitrate"},
      {"btnLength", "Lock length"},             {"btnFileSize", "Lock file size"},
      {"btnBitrateCopyResult", "Copy video bitrate"}, {"lbSeconds", "Seconds"},
      {"lbFrames", "Frames"},
  };
  for (const auto& [object, name] : names) {
    SCOPED_TRACE(object);
    EXPECT_EQ(Find<QWidget>(object)->accessibleName(), name);
  }
  for (const char* list : {"cbAudioStreams", "cbAudioFormat", "cbAudioBitrate"}) {
    SCOPED_TRACE(list);
    bool hasCaption = false;
    // A list passes when some label in the panel names it as its buddy, which is how Qt ties a
    // visible caption to a control.
    for (QLabel* label : panel_->findChildren<QLabel*>())
      hasCaption = hasCaption || label->buddy() == Find<QWidget>(list);
    EXPECT_TRUE(hasCaption);
  }
}

// A screen reader announces each count by its name and hears the count itself
// as the description, which follows every change.
TEST_F(TfrmBRCTest, TheCountsReachAScreenReaderAsTheyChange) {
  auto heard = [this](const char* label) {
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(Find<QLabel>(label));
    return (a11y->text(QAccessible::Name) + ": " + a11y->text(QAccessible::Description)).toStdString();
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* seconds;
    const char* frames;
  };
  // The steps build on one another: page up takes 3600 to 3660 seconds, which is 91500 frames at
  // 25 a second and 109800 once the rate is 30.
  const Step steps[] = {
      {"start", [] {}, "Seconds: 3600", "Frames: 90000"},
      {"length slider page up", [this] { QTest::keyClick(Slider("tbLength"), Qt::Key_PageUp); },
       "Seconds: 3660", "Frames: 91500"},
      {"30 frames a second", [this] { panel_->SetPrefsFPS(30); }, "Seconds: 3660", "Frames: 109800"},
      {"the shortest length", [this] { Slider("tbLength")->setValue(1); }, "Seconds: 1", "Frames: 30"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(heard("lbSeconds"), step.seconds);
    EXPECT_EQ(heard("lbFrames"), step.frames);
  }
}

// The video slider's bare position and the picker's three bare numbers are
// heard in words: the bitrate as the field shows it, the length by its units.
TEST_F(TfrmBRCTest, TheVideoSliderAndTheLengthPickerAreHeardInWords) {
  auto described = [this](const char* control) {
    return QAccessible::queryAccessibleInterface(Find<QWidget>(control))->text(QAccessible::Description).toStdString();
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* video;
    const char* length;
  };
  const Step steps[] = {
      {"start", [] {}, "4.5000 Mbps", "1 hour 0 minutes 0 seconds"},
      {"video slider page up", [this] { QTest::keyClick(Slider("tbVideoBitrate"), Qt::Key_PageUp); },
       "5.0000 Mbps", "1 hour 0 minutes 0 seconds"},
      {"length slider page up", [this] { QTest::keyClick(Slider("tbLength"), Qt::Key_PageUp); },
       "5.0000 Mbps", "1 hour 1 minute 0 seconds"},
      {"a length typed into the picker", [this] { Find<QTimeEdit>("dtpLength")->setTime(QTime(1, 59, 1)); },
       "5.0000 Mbps", "1 hour 59 minutes 1 second"},
      {"the shortest length", [this] { Slider("tbLength")->setValue(1); }, "5.0000 Mbps", "0 hours 0 minutes 1 second"},
      {"a bitrate typed and left",
       [this] {
         Field("nseVideoBitrate")->setText("5.5000");
         Leave(Field("nseVideoBitrate"));
       },
       "5.5000 Mbps", "0 hours 0 minutes 1 second"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(described("tbVideoBitrate"), step.video);
    EXPECT_EQ(described("dtpLength"), step.length);
  }
}

TEST_F(TfrmBRCTest, ASliderKeyStepRecomputesTheLockedSize) {
  QTest::mouseClick(Find<QPushButton>("btnFileSize"), Qt::LeftButton);
  EXPECT_EQ(Locks(), "? ? =");
  // Audio is 384 / 1024 = 0.375 Mbps, so the total is 4.875 Mbps. Over 3600 seconds that gives
  // 4.875 * 3600 / 8 = 2193.75 megabytes, cut to 2193.
  EXPECT_EQ(Text("nseFileSize"), "2,193");
  QTest::keyClick(Slider("tbVideoBitrate"), Qt::Key_Right);
  EXPECT_EQ(Text("nseVideoBitrate"), "4.5100");
  // One key step adds 100 positions, or 0.01 Mbps: 4.885 * 3600 / 8 = 2198.25, cut to 2198.
  EXPECT_EQ(Text("nseFileSize"), "2,198");
  EXPECT_EQ(Slider("tbFileSize")->value(), 2198);
  QTest::keyClick(Slider("tbLength"), Qt::Key_PageUp);
  EXPECT_EQ(Text("lbSeconds"), "3660");
  EXPECT_EQ(Time(), "1:01:00");
  // Page up adds 60 seconds: 4.885 * 3660 / 8 = 2234.89, cut down and not rounded up to 2235.
  EXPECT_EQ(Text("nseFileSize"), "2,234");
}

// Nine PCM streams overfill the largest size in an hour on their own: as a
// start would, the choice brings the video down to what the size leaves
// beside them, nothing, and the length back to the 3034 s the size holds,
// whose audio alone makes 5119.9 MB. From then on the size the lock computes
// comes from the video bitrate shown.
TEST_F(TfrmBRCTest, ALockedSizeComesFromTheVideoBitrateShown) {
  QApplication::setActiveWindow(host_.get());
  QTest::mouseClick(Find<QPushButton>("btnFileSize"), Qt::LeftButton);
  QTest::keyClick(Find<QComboBox>("cbAudioStreams"), Qt::Key_End);
  QTest::keyClick(Find<QComboBox>("cbAudioFormat"), Qt::Key_Down);
  ASSERT_EQ(Text("cbAudioStreams"), "9 streams");
  ASSERT_EQ(Text("cbAudioFormat"), "PCM");
  EXPECT_EQ(Text("nseVideoBitrate"), "0.0000");
  EXPECT_EQ(Time(), "0:50:34");
  EXPECT_EQ(Text("nseFileSize"), "5,119");

  // Already at its minimum: a step left moves nothing.
  QTest::keyClick(Slider("tbVideoBitrate"), Qt::Key_Left);
  EXPECT_EQ(Text("nseVideoBitrate"), "0.0000");
  EXPECT_EQ(Text("nseFileSize"), "5,119");  // 3034 s of 9 x 1536 Kbps

  for (int page = 0; page < 10; ++page) QTest::keyClick(Slider("tbLength"), Qt::Key_PageDown);
  EXPECT_EQ(Time(), "0:40:34");
  EXPECT_EQ(Text("nseFileSize"), "4,107");  // 2434 s of 9 x 1536 Kbps

  auto* picker = Find<QTimeEdit>("dtpLength");
  picker->setFocus();
  picker->setSelectedSection(QDateTimeEdit::MinuteSection);
  QTest::keyClicks(picker, "50");
  picker->setSelectedSection(QDateTimeEdit::SecondSection);
  QTest::keyClicks(picker, "00");
  EXPECT_EQ(Time(), "0:50:00");
  EXPECT_EQ(Text("nseFileSize"), "5,062");  // 3000 s of 9 x 1536 Kbps
  EXPECT_EQ(Text("nseVideoBitrate"), "0.0000");
}

// Where the window keeps one size for every module, the panel is wider than
// the bands' design: each band still spans it, so no band colour stops short.
TEST_F(TfrmBRCTest, EveryBandSpansThePanel) {
  for (const int width : {451, 550, 700}) {
    SCOPED_TRACE(width);
    panel_->resize(width, 475);
    for (const char* band : {"pnBRAudio", "pnBRVideo", "pnLength", "pnFileSize"}) {
      SCOPED_TRACE(band);
      const auto* found = panel_->findChild<QWidget*>(QString::fromLatin1(band));
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->width(), width);
      EXPECT_EQ(found->height(), 50);
    }
  }
}

TEST_F(TfrmBRCTest, TheLockLookFollowsTheLock) {
  struct Case {
    int lock;
    const char* buttons;
    const char* lockedBand;
    const char* disabled;
  };
  const Case cases[] = {
      {kLockVideo, "= ? ?", "pnBRVideo", "tbVideoBitrate"},
      {kLockLength, "? = ?", "pnLength", "tbLength"},
      {kLockFileSize, "? ? =", "pnFileSize", "tbFileSize"},
      {0, "? ? ?", nullptr, nullptr},
      {7, "? ? ?", nullptr, nullptr},
  };
  const QColor normal(0x29, 0x4d, 0x30);
  const QColor locked(0x4d, 0x35, 0x35);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lock);
    panel_->SetPrefsCalcLock(c.lock);
    EXPECT_EQ(Locks(), c.buttons);
    for (const char* band : {"pnBRVideo", "pnLength", "pnFileSize"})
      EXPECT_EQ(Band(band), c.lockedBand && QString(band) == c.lockedBand ? locked : normal) << band;
    for (const char* slider : {"tbVideoBitrate", "tbLength", "tbFileSize"})
      EXPECT_EQ(Slider(slider)->isEnabled(), !c.disabled || QString(slider) != c.disabled) << slider;
    EXPECT_EQ(Find<QTimeEdit>("dtpLength")->isEnabled(), c.lock != kLockLength);
    EXPECT_EQ(Field("nseVideoBitrate")->isReadOnly(), c.lock == kLockVideo);
    EXPECT_EQ(Field("nseFileSize")->isReadOnly(), c.lock == kLockFileSize);
    // A screen reader hears each lock as a toggle, checked while it is on.
    for (const auto& [button, lock] : {std::pair{"btnBitrate", kLockVideo}, std::pair{"btnLength", kLockLength},
                                       std::pair{"btnFileSize", kLockFileSize}})
      EXPECT_EQ(QAccessible::queryAccessibleInterface(Find<QWidget>(button))->state().checked, c.lock == lock) << button;
  }
}

TEST_F(TfrmBRCTest, ALockButtonClickedAgainReleasesTheLock) {
  auto* length = Find<QPushButton>("btnLength");
  QTest::mouseClick(length, Qt::LeftButton);
  EXPECT_EQ(Locks(), "? = ?");
  // 4096 megabytes are 32768 megabits, and 32768 / 4.875 = 6721.64 seconds. The length is rounded
  // to 6722, whereas a computed file size is cut.
  EXPECT_EQ(Text("lbSeconds"), "6722");
  // Clicking another button while a lock is held moves the lock in one step. Only a second click
  // on the button that holds it releases it.
  QTest::mouseClick(Find<QPushButton>("btnBitrate"), Qt::LeftButton);
  EXPECT_EQ(Locks(), "= ? ?");
  QTest::mouseClick(Find<QPushButton>("btnBitrate"), Qt::LeftButton);
  EXPECT_EQ(Locks(), "? ? ?");
  EXPECT_EQ(panel_->PrefsCalcLock(), 0);
}

// A correction nested in another ends where the chain leads: the video shown
// is the one that one megabyte in one second allows.
TEST_F(TfrmBRCTest, TheVideoComesBackWhenTheSizeIsPulledBack) {
  Slider("tbLength")->setValue(1);
  Slider("tbFileSize")->setValue(1);
  QTest::mouseClick(Find<QPushButton>("btnBitrate"), Qt::LeftButton);
  // One megabyte in one second is 8 Mbps, and taking off 0.375 for audio leaves 7.6250.
  ASSERT_EQ(Text("nseVideoBitrate"), "7.6250");
  // 100 megabytes in one second would need about 800 Mbps, so the video stops at 9.9999. That rate
  // fills only (9.9999 + 0.375) / 8 = 1.297 megabytes, so the size is pulled back to 1, and from 1
  // the video is computed again as 7.6250.
  Slider("tbFileSize")->setValue(100);
  EXPECT_EQ(Text("nseFileSize"), "1");
  EXPECT_EQ(Slider("tbFileSize")->value(), 1);
  EXPECT_EQ(Text("nseVideoBitrate"), "7.6250");
  EXPECT_EQ(Slider("tbVideoBitrate")->value(), 76250);
}

TEST_F(TfrmBRCTest, LeavingTheVideoFieldValidatesItsText) {
  struct Case {
    const char* typed;
    int videoMax;
    const char* shown;
    int video;
    bool highlighted;
    bool focusBack;
  };
  // Text of the wrong length empties the field, sends the slider to the minimum of its range (0 or
  // 15000) and brings the focus back. Text of the right form with a stray letter empties the field
  // too, but leaves the slider at 45000 and lets the focus go. A readable value above the range is
  // clamped, as 9.9999 becomes 9.0000.
  const Case cases[] = {
      {"5.5", 1, "", 0, true, true},
      {"5.5", 2, "", 15000, true, true},
      {"5.5000", 1, "5.5000", 55000, false, false},
      {"9.9999", 2, "9.0000", 90000, false, false},
      {"5.5a00", 1, "", 45000, true, false},
  };
  QApplication::setActiveWindow(host_.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << " range " << c.videoMax);
    panel_->SetPrefsVideoMax(c.videoMax);
    // Set after the range, which may itself have moved the slider, so that each row starts from
    // the same position.
    Slider("tbVideoBitrate")->setValue(45000);
    TdpNumSpinEdit* field = Field("nseVideoBitrate");
    // The row before may have handed the focus back to the field. Moving it away first gives every
    // row the same start.
    Find<QComboBox>("cbAudioStreams")->setFocus();
    field->setText(c.typed);
    Leave(field);
    EXPECT_EQ(field->text(), c.shown);
    EXPECT_EQ(Slider("tbVideoBitrate")->value(), c.video);
    EXPECT_EQ(Base(field), c.highlighted ? kv::AccentColor() : QColor(Qt::white));
    EXPECT_EQ(field->hasFocus(), c.focusBack);
  }
}

TEST_F(TfrmBRCTest, TheHighlightStaysUntilAValidEntryAndTheFieldRefillsOnAMove) {
  TdpNumSpinEdit* field = Field("nseVideoBitrate");
  // Three characters too few, so leaving the field empties it and drops the slider to 0.
  field->setText("1.2");
  Leave(field);
  ASSERT_EQ(Base(field), kv::AccentColor());
  QTest::keyClick(Slider("tbVideoBitrate"), Qt::Key_Right);
  // The slider moves from 0 to 100 and refills the field, but a refill alone does not lift the
  // highlight. That takes leaving the field with a valid text in it.
  EXPECT_EQ(field->text(), "0.0100");
  EXPECT_EQ(Base(field), kv::AccentColor());
  Leave(field);
  EXPECT_EQ(Base(field), QColor(Qt::white));
}

TEST_F(TfrmBRCTest, TheVideoArrowsStepTheSliderByAHundred) {
  TdpUpDown* ud = Field("nseVideoBitrate")->UD();
  QTest::mouseClick(ud->findChild<QWidget*>("btnUp"), Qt::LeftButton);
  EXPECT_EQ(Text("nseVideoBitrate"), "4.5100");
  QTest::mouseClick(ud->findChild<QWidget*>("btnDown"), Qt::LeftButton);
  QTest::mouseClick(ud->findChild<QWidget*>("btnDown"), Qt::LeftButton);
  EXPECT_EQ(Text("nseVideoBitrate"), "4.4900");
  // Only 49 positions remain below the maximum of 99999, so the step of 100 is cut short there.
  Slider("tbVideoBitrate")->setValue(99950);
  QTest::mouseClick(ud->findChild<QWidget*>("btnUp"), Qt::LeftButton);
  EXPECT_EQ(Text("nseVideoBitrate"), "9.9999");
}

TEST_F(TfrmBRCTest, TheCopyButtonPutsTheVideoTextOnTheClipboard) {
  // Cleared first so that text left on the clipboard earlier cannot make the check pass.
  QApplication::clipboard()->clear();
  QTest::mouseClick(Find<QPushButton>("btnBitrateCopyResult"), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), "4.5000");
  EXPECT_EQ(Field("nseVideoBitrate")->selectedText(), "4.5000");
}

TEST_F(TfrmBRCTest, ARefusedClipboardIsReported) {
  QApplication::clipboard()->setText("before");
  const kv::ClipboardWriter previous = kv::SetClipboardWriter([](const QString&) { return false; });
  kv::test::ErrorCapture errors;
  QTest::mouseClick(Find<QPushButton>("btnBitrateCopyResult"), Qt::LeftButton);
  kv::SetClipboardWriter(previous);
  EXPECT_EQ(errors.Messages(), QStringList{"Cannot open clipboard"});
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  EXPECT_EQ(Text("nseVideoBitrate"), "4.5000");
}

TEST_F(TfrmBRCTest, TheFileSizeFieldTakesItsNumberWhenLeftOrStepped) {
  TdpNumSpinEdit* field = Field("nseFileSize");
  field->setText("700");
  Leave(field);
  // Typing alone is not checked here: the slider is expected to take the number once the field is
  // left.
  EXPECT_EQ(Slider("tbFileSize")->value(), 700);
  // The arrow key steps by one megabyte and takes effect at once, without leaving the field.
  QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(Slider("tbFileSize")->value(), 701);
  EXPECT_EQ(field->text(), "701");
  // Beyond the maximum: the field shows the size taken, also when it was already there.
  field->setText("9999");
  Leave(field);
  EXPECT_EQ(field->text(), "5,120");
  // The slider already stands at 5120, so its value does not change this time. The field still has
  // to be rewritten, or it would keep showing 9999.
  field->setText("9999");
  Leave(field);
  EXPECT_EQ(field->text(), "5,120");
  // An empty field is no number: the size stays and its text is put back.
  field->setText("");
  Leave(field);
  EXPECT_EQ(field->text(), "5,120");
}

TEST_F(TfrmBRCTest, ThePickerLengthIsClampedAndShownAgain) {
  panel_->SetPrefsLengthMax(3600);
  // Two hours are 7200 seconds, over the maximum of 3600, so the picker itself must be set back to
  // one hour and not just the slider.
  Find<QTimeEdit>("dtpLength")->setTime(QTime(2, 0));
  EXPECT_EQ(Time(), "1:00:00");
  EXPECT_EQ(Slider("tbLength")->value(), 3600);
  Find<QTimeEdit>("dtpLength")->setTime(QTime(0, 0, 1));
  EXPECT_EQ(Text("lbSeconds"), "1");
  // The unit label turns singular at exactly one second.
  EXPECT_EQ(Text("lbSecondsLabel"), " second.");
  EXPECT_EQ(Text("lbFrames"), "25");
}

TEST_F(TfrmBRCTest, TwoDigitsTypedIntoAPickerSectionBothCount) {
  auto* picker = Find<QTimeEdit>("dtpLength");
  QApplication::setActiveWindow(host_.get());
  picker->setFocus();
  picker->setSelectedSection(QDateTimeEdit::MinuteSection);
  // Sent as two key presses. If the panel's reaction to the 4 made the picker start the section
  // afresh, the 5 would count alone and give 1:05:00.
  QTest::keyClicks(picker, "45");
  EXPECT_EQ(Time(), "1:45:00");
  EXPECT_EQ(Text("lbSeconds"), "6300");
}

TEST_F(TfrmBRCTest, ALowerLengthMaximumMovesTheLengthAndRecalculates) {
  Slider("tbLength")->setValue(7200);
  QTest::mouseClick(Find<QPushButton>("btnFileSize"), Qt::LeftButton);
  // 4.875 * 7200 / 8 = 4387.5, cut to 4387.
  ASSERT_EQ(Text("nseFileSize"), "4,387");
  // The length is clamped from 7200 to 3600, and that move has to reach the frame count and the
  // locked file size as well, which returns to 2193.
  panel_->SetPrefsLengthMax(3600);
  EXPECT_EQ(Text("lbSeconds"), "3600");
  EXPECT_EQ(Text("lbFrames"), "90000");
  EXPECT_EQ(Text("nseFileSize"), "2,193");
  panel_->SetPrefsFPS(30);
  EXPECT_EQ(Text("lbFrames"), "108000");
}

TEST_F(TfrmBRCTest, TheAudioListsSwitchAndMute) {
  auto* streams = Find<QComboBox>("cbAudioStreams");
  auto* format = Find<QComboBox>("cbAudioFormat");
  // Above what PCM audio leaves for video, so that the switch of format has something to clamp.
  Slider("tbVideoBitrate")->setValue(95000);
  format->setCurrentIndex(1);
  EXPECT_TRUE(Find<QLineEdit>("meAudioBitratePCM")->isVisible());
  EXPECT_FALSE(Find<QComboBox>("cbAudioBitrate")->isVisible());
  EXPECT_EQ(Text("meAudioBitratePCM"), "1536");
  EXPECT_EQ(Find<QLineEdit>("meAudioBitratePCM")->geometry(),
            Find<QComboBox>("cbAudioBitrate")->geometry());
  EXPECT_EQ(Text("nseVideoBitrate"), "8.9500");
  EXPECT_DOUBLE_EQ(panel_->CalcBRA(), 1536 * 1024.0);
  format->setCurrentIndex(0);
  // Going back to MPEG widens the range again, but the video stays where PCM had pushed it. The
  // earlier 9.5 is not restored.
  EXPECT_EQ(Slider("tbVideoBitrate")->maximum(), 99999);
  EXPECT_EQ(Text("nseVideoBitrate"), "8.9500");
  streams->setCurrentIndex(0);
  EXPECT_FALSE(format->isEnabled());
  EXPECT_FALSE(Find<QComboBox>("cbAudioBitrate")->isEnabled());
  // Entry 0 means no audio: the format and bitrate lists are disabled and audio counts as zero
  // bits a second.
  EXPECT_DOUBLE_EQ(panel_->CalcBRA(), 0);
  streams->setCurrentIndex(3);
  EXPECT_TRUE(format->isEnabled());
  Find<QComboBox>("cbAudioBitrate")->setCurrentIndex(0);
  // The chosen rate applies to each stream: 3 streams of 64 * 1024 bits make 196608 bits a second.
  EXPECT_DOUBLE_EQ(panel_->CalcBRA(), 3 * 64 * 1024.0);
}

TEST_F(TfrmBRCTest, TheSectionIsWrittenAndTheNextStartShowsTheSame) {
  Find<QComboBox>("cbAudioStreams")->setCurrentIndex(2);
  Find<QComboBox>("cbAudioFormat")->setCurrentIndex(1);
  // The ranges are set before the positions, so that the values below are judged by the new limits
  // and not by the defaults.
  panel_->SetPrefsVideoMax(2);
  panel_->SetPrefsLengthMax(10800);
  panel_->SetPrefsFPS(30);
  panel_->SetPrefsFileSize(9216);
  Slider("tbVideoBitrate")->setValue(60000);
  Slider("tbLength")->setValue(5400);
  QTest::mouseClick(Find<QPushButton>("btnFileSize"), Qt::LeftButton);
  const QString size = Text("nseFileSize");
  // Closes the panel and so writes the section, then starts a new one from it. The file is
  // compared after this, and the controls below belong to the new panel.
  Restart();
  // Compared byte by byte, so the key order and the section name count too. AudioBitrate holds a
  // list index, not a rate: 9 is the entry shown as 384.
  EXPECT_EQ(ReadIni(),
            "[BRC]\nAudioStreams=2\nAudioFormat=1\nAudioBitrate=9\nVideoBitrate=60000\nV-MAX=2\n"
            "Length=5400\nL-MAX=10800\nFPS=30\nFileSize=" +
                QByteArray::number(Slider("tbFileSize")->value()) +
                "\nS-MAX=9216\nLockButton=3\n");
  EXPECT_EQ(Text("cbAudioStreams"), "2 streams");
  EXPECT_EQ(Text("cbAudioFormat"), "PCM");
  EXPECT_TRUE(Find<QLineEdit>("meAudioBitratePCM")->isVisible());
  EXPECT_EQ(Text("nseVideoBitrate"), "6.0000");
  EXPECT_EQ(Slider("tbVideoBitrate")->minimum(), 15000);
  // PCM audio lowers the upper limit from 90000 to 89500, while the lower limit of range 2 stays
  // at 15000.
  EXPECT_EQ(Slider("tbVideoBitrate")->maximum(), 89500);
  EXPECT_EQ(Time(), "1:30:00");
  EXPECT_EQ(Text("lbFrames"), "162000");
  EXPECT_EQ(Text("nseFileSize"), size);
  EXPECT_EQ(Locks(), "? ? =");
  EXPECT_EQ(Field("nseFileSize")->UD()->Max(), 9216);
}

TEST_F(TfrmBRCTest, OutOfRangeStoredValuesGiveSoundFallbacks) {
  // Every key gets a value outside its range, so each fallback is exercised in a single start.
  WriteIni(
      "[BRC]\nAudioStreams=57\nAudioFormat=-1\nAudioBitrate=10\nVideoBitrate=5\nV-MAX=0\n"
      "Length=99999999\nL-MAX=0\nFPS=-25\nFileSize=-4\nS-MAX=0\nLockButton=7\n");
  // No selection in any list, and the audio counts as muted.
  EXPECT_EQ(Find<QComboBox>("cbAudioStreams")->currentIndex(), -1);
  EXPECT_EQ(Find<QComboBox>("cbAudioFormat")->currentIndex(), -1);
  EXPECT_EQ(Find<QComboBox>("cbAudioBitrate")->currentIndex(), -1);
  EXPECT_DOUBLE_EQ(panel_->CalcBRA(), 0);
  // Positions clamped to the ranges at creation; V-MAX 0 keeps that video range.
  EXPECT_EQ(Text("nseVideoBitrate"), "0.0100");
  EXPECT_EQ(Slider("tbVideoBitrate")->minimum(), 100);
  EXPECT_EQ(Slider("tbVideoBitrate")->maximum(), 90000);
  EXPECT_EQ(panel_->PrefsVideoMax(), 0);
  // Length maximum, frame rate and size maximum fall back to their defaults.
  EXPECT_EQ(Slider("tbLength")->maximum(), 7200);
  EXPECT_EQ(Text("lbSeconds"), "7200");
  EXPECT_EQ(Time(), "2:00:00");
  EXPECT_EQ(Text("lbFrames"), "180000");
  EXPECT_EQ(Slider("tbFileSize")->maximum(), 5120);
  EXPECT_EQ(Text("nseFileSize"), "1");
  // An unknown lock computes nothing and shows every button as "?".
  EXPECT_EQ(Locks(), "? ? ?");
  // With a real lock this move would recompute one of the other values. Under lock 7 the file size
  // has to stay at 1.
  Slider("tbVideoBitrate")->setValue(50000);
  EXPECT_EQ(Text("nseFileSize"), "1");
  Restart();
  const QByteArray written = ReadIni();
  // Length maximum, frame rate and size maximum are saved as the defaults that replaced them,
  // whereas V-MAX 0 and lock 7 are written back unchanged.
  for (const char* line : {"AudioStreams=-1", "VideoBitrate=50000", "V-MAX=0", "L-MAX=7200",
                           "FPS=25", "S-MAX=5120", "LockButton=7"})
    EXPECT_TRUE(written.contains(QByteArray(line) + "\n")) << line << "\n" << written.constData();
}

// The stored video is held to the range its option gives, not to the one the
// slider was made with; a "V-MAX" that sets no range keeps that one, and PCM
// still caps it.
TEST_F(TfrmBRCTest, AStoredVideoBitrateIsClampedToTheRangeItsOptionGives) {
  struct Case {
    const char* section;
    const char* shown;
  };
  const Case cases[] = {
      {"VideoBitrate=50\nV-MAX=1\n", "0.0050"},
      {"VideoBitrate=95000\nV-MAX=1\n", "9.5000"},
      {"VideoBitrate=5000\nV-MAX=2\n", "1.5000"},
      {"VideoBitrate=95000\nV-MAX=2\n", "9.0000"},
      {"VideoBitrate=95000\nV-MAX=0\n", "9.0000"},
      {"VideoBitrate=50\nV-MAX=0\n", "0.0100"},
      {"AudioFormat=1\nVideoBitrate=95000\nV-MAX=1\n", "8.9500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    WriteIni(QByteArray("[BRC]\n") + c.section);
    EXPECT_EQ(Text("nseVideoBitrate"), c.shown);
  }
}

// Every audio choice, lock click and option starts over where a start would
// compute otherwise: a video the user typed beyond the range the slider was
// made with must stay as typed through each of them and through a restart.
TEST_F(TfrmBRCTest, AVideoTypedBeyondTheRangeAtCreationStaysThroughEveryStep) {
  for (const char* typed : {"9.5000", "0.0050"}) {
    SCOPED_TRACE(typed);
    WriteIni("");
    QMenu popup;
    QAction* entry = TfrmBRC::MakeMenuEntry(&popup);
    panel_->UseMenuEntry(entry);
    QApplication::setActiveWindow(host_.get());
    TdpNumSpinEdit* field = Field("nseVideoBitrate");
    field->setText(typed);
    Leave(field);
    EXPECT_EQ(Text("nseVideoBitrate"), typed);

    QTest::keyClick(Find<QComboBox>("cbAudioBitrate"), Qt::Key_Up);
    ASSERT_EQ(Text("cbAudioBitrate"), "320");
    EXPECT_EQ(Text("nseVideoBitrate"), typed) << "after another audio rate";

    QAction* fps30 = nullptr;
    for (QAction* item : entry->menu()->findChild<QMenu*>("pmiBRCFPS")->actions())
      if (item->text() == "30") fps30 = item;
    ASSERT_NE(fps30, nullptr);
    fps30->trigger();
    ASSERT_EQ(panel_->PrefsFPS(), 30);
    EXPECT_EQ(Text("nseVideoBitrate"), typed) << "after a frame rate";

    // The size an hour of either makes lies within its range, so no
    // correction has a reason to move the video.
    QTest::mouseClick(Find<QPushButton>("btnFileSize"), Qt::LeftButton);
    ASSERT_EQ(Locks(), "? ? =");
    EXPECT_EQ(Text("nseVideoBitrate"), typed) << "after the size lock";

    const QString size = Text("nseFileSize");
    Restart();
    EXPECT_EQ(Text("nseVideoBitrate"), typed) << "after a restart";
    EXPECT_EQ(Text("nseFileSize"), size);
  }
}

// Nine PCM streams for a second: the video stored above the PCM cap comes
// down to it, and the size locked is what a second of both makes, 2 MB.
TEST_F(TfrmBRCTest, AStartCapsTheVideoForPcmAndSizesWithTheAudioChosen) {
  WriteIni(
      "[BRC]\nAudioStreams=9\nAudioFormat=1\nAudioBitrate=8\nVideoBitrate=90005\nV-MAX=1\n"
      "Length=1\nFPS=24\nL-MAX=3600\nFileSize=1000\nS-MAX=2048\nLockButton=3\n");
  EXPECT_EQ(Text("nseVideoBitrate"), "8.9500");
  EXPECT_EQ(Slider("tbVideoBitrate")->value(), 89500);
  EXPECT_EQ(Slider("tbFileSize")->value(), 2);
  EXPECT_EQ(Text("nseFileSize"), "2");
  EXPECT_EQ(Text("lbSeconds"), "1");
}

}  // namespace

namespace {

// What every slider and field shows against what the model holds: each
// slider's range from the options in force, its position from the model value
// (computed from the others for the locked one), and every field and label
// from the slider beside it.
void ExpectEveryControlShowsTheModel(const TfrmBRC& panel) {
  const auto slider = [&](const char* name) { return panel.findChild<QSlider*>(name); };
  const auto text = [&](const char* name) {
    if (auto* edit = panel.findChild<QLineEdit*>(name)) return edit->text();
    return panel.findChild<QLabel*>(name)->text();
  };
  QSlider* video = slider("tbVideoBitrate");
  QSlider* length = slider("tbLength");
  QSlider* size = slider("tbFileSize");
  const int lock = panel.PrefsCalcLock();
  constexpr double kMega = 1048576.0;
  // A non-locked model value comes from its position; the locked one is cut
  // to a position (the length rounded) and held within the range.
  const auto position = [&](double value, bool locked, bool round, const QSlider* s) {
    // Examples with the defaults: a locked size of 2193.75 gives 2193, and a locked length of
    // 6721.64 gives 6722. A free value is rounded only to remove floating point noise from the way
    // through bits and back.
    const double cut = locked ? (round ? std::nearbyint(value) : std::trunc(value)) : std::round(value);
    return static_cast<int>(std::clamp(cut, double(s->minimum()), double(s->maximum())));
  };

  // Numbers other than 1 and 2 keep the range the slider was made with, so there is no limit to
  // compare for them.
  if (panel.PrefsVideoMax() == 2) {
    EXPECT_EQ(video->minimum(), 15000);
    EXPECT_EQ(video->maximum(), 90000);
  } else if (panel.PrefsVideoMax() == 1) {
    EXPECT_EQ(video->minimum(), 0);
    EXPECT_EQ(video->maximum(), 99999);
  }
  EXPECT_EQ(length->maximum(), panel.PrefsLengthMax());
  EXPECT_EQ(size->maximum(), panel.PrefsFileSize());

  // CalcBRV is in bits a second, and the position counts ten-thousandths of a Mbps of 1048576
  // bits.
  EXPECT_EQ(video->value(), position(panel.CalcBRV() / kMega * 10000, lock == kLockVideo, false, video));
  EXPECT_EQ(length->value(), position(panel.CalcLength(), lock == kLockLength, true, length));
  // CalcSize is in bits, so it is divided by 8 and then by 1048576 to reach the megabytes of the
  // slider.
  EXPECT_EQ(size->value(), position(panel.CalcSize() / 8 / kMega, lock == kLockFileSize, false, size));

  // The remainder is padded with zeros to four digits. Without that, position 100 would read 0.100
  // and not 0.0100.
  EXPECT_EQ(text("nseVideoBitrate"),
            QStringLiteral("%1.%2").arg(video->value() / 10000).arg(video->value() % 10000, 4, 10, QChar('0')));
  EXPECT_EQ(text("lbSeconds"), QString::number(length->value()));
  EXPECT_EQ(panel.findChild<QTimeEdit*>("dtpLength")->time(), QTime(0, 0).addSecs(length->value()));
  EXPECT_EQ(text("lbFrames"), QString::number(length->value() * panel.PrefsFPS()));
  TdpUpDown* sizeSpin = panel.findChild<TdpNumSpinEdit*>("nseFileSize")->UD();
  // The arrows keep a position and a maximum of their own, which can differ from the slider even
  // when the text looks right, so both are compared.
  EXPECT_EQ(sizeSpin->Position(), size->value()) << text("nseFileSize").toStdString();
  EXPECT_EQ(sizeSpin->Max(), size->maximum());
}

}  // namespace

// Every option of the pop-up menu, one after the other, under every lock:
// raising a maximum after lowering it is where the size field fell behind.
TEST_F(TfrmBRCTest, AfterEveryOptionUnderEveryLockEveryControlShowsTheModel) {
  struct Option {
    const char* property;
    int value;
  };
  // Options add up within one lock, so the order matters: the size maximum falls to 1024, which
  // clamps the default 4096, and then rises to 2048 and 9216.
  const Option options[] = {
      {"PrefsFileSize", 1024}, {"PrefsFileSize", 2048}, {"PrefsFileSize", 9216},
      {"PrefsFileSize", 3072}, {"PrefsLengthMax", 3600}, {"PrefsLengthMax", 32400},
      {"PrefsLengthMax", 7200}, {"PrefsVideoMax", 2},     {"PrefsVideoMax", 1},
      {"PrefsFPS", 30},        {"PrefsFPS", 15},         {"PrefsFileSize", 5120},
  };
  for (int lock : {0, kLockVideo, kLockLength, kLockFileSize}) {
    // Only the lock is written, so each round starts again from the default values and ranges.
    WriteIni(QByteArray("[BRC]\nLockButton=") + QByteArray::number(lock) + "\n");
    for (const Option& o : options) {
      SCOPED_TRACE(testing::Message() << "lock " << lock << ", " << o.property << " " << o.value);
      // Set by property name, as a menu option would be. A name the panel does not declare would
      // only add a dynamic property to the object and change nothing in it.
      panel_->setProperty(o.property, o.value);
      ExpectEveryControlShowsTheModel(*panel_);
    }
  }
}

// The sliders start at the values they were made with (video 15000, length
// 1, size 1000); a stored value equal to one of those moves nothing, and
// unchanged ranges announce nothing either.
TEST_F(TfrmBRCTest, EverySliderShowsItsRangeAndPositionFromTheStart) {
  const char* const sections[] = {
      "FileSize=1000\nS-MAX=9999\n",
      "Length=1\nL-MAX=36000\n",
      "VideoBitrate=15000\nV-MAX=7\n",
      "VideoBitrate=15000\nV-MAX=7\nLength=1\nL-MAX=36000\nFileSize=1000\nS-MAX=9999\n",
  };
  for (const char* section : sections) {
    SCOPED_TRACE(section);
    WriteIni(QByteArray("[BRC]\n") + section);
    ExpectEveryControlShowsTheModel(*panel_);
  }
  // The panel still in place comes from the last section, which stores all three starting values
  // together with wider ranges. V-MAX 7 selects no range, so the video maximum stays at 90000.
  EXPECT_EQ(Slider("tbVideoBitrate")->value(), 15000);
  EXPECT_EQ(Slider("tbVideoBitrate")->maximum(), 90000);
  EXPECT_EQ(Slider("tbLength")->value(), 1);
  EXPECT_EQ(Slider("tbLength")->maximum(), 36000);
  EXPECT_EQ(Slider("tbFileSize")->value(), 1000);
  EXPECT_EQ(Slider("tbFileSize")->maximum(), 9999);
}
