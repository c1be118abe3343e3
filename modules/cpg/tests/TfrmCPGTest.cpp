// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/TfrmCPG.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "common/core/IniFile.h"
#include "common/widgets/Clipboard.h"
#include "common/widgets/SaveDialog.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "tests/support/ModalGuard.h"

namespace {

// Drives the panel with mouse clicks and key presses and checks the list, the clipboard, the saved
// files and the ini text. The fixture builds the panel from the settings, and Close stores them
// again before deleting it, so a restart passes the values through the file. A handler stands in
// for the save dialog: it records each request and returns answer_, which a test sets before it
// clicks Save. The text below has LF between lines and none at the end, while copied and saved
// lists end every line with CR LF.
const QString kDefaultList =
    "00:00:00.000\n00:00:04.000\n00:00:07.000\n00:00:10.000\n00:00:13.000\n"
    "00:00:16.000\n00:00:19.000\n00:00:22.000\n00:00:25.000\n00:00:28.000";

class TfrmCPGTest : public testing::Test {
 protected:
  void SetUp() override {
    // The handler captures this fixture, so it must not outlive the test; the previous one is kept
    // for TearDown to put back.
    previousAsker_ = kv::SetSaveAsker([this](QWidget*, const kv::SaveRequest& request) {
      requests_.push_back(request);
      return answer_;
    });
    Start();
  }
  void TearDown() override {
    // Does nothing when the test has already closed the panel. It comes before the handler is
    // exchanged, so the panel is gone by then.
    Close();
    kv::SetSaveAsker(std::move(previousAsker_));
  }

  void Start() {
    settings_ = kv::IniFile(dir_.filePath("kelvane.ini").toStdString());
    panel_ = new TfrmCPG(&host_);
    panel_->InitModule(kv::ReadChapterSettings(settings_));
    panel_->resize(234, 294);
    host_.show();
    beginAt_ = Field("nseBeginAt");
    interval_ = Field("nseInterval");
    chapters_ = Field("nseChapters");
    decimals_ = Field("nseDecimals");
    list_ = panel_->findChild<QTextEdit*>("meChapterlist");
    ASSERT_TRUE(beginAt_ && interval_ && chapters_ && decimals_ && list_);
  }
  void Close() {
    if (!panel_) return;
    kv::WriteChapterSettings(settings_, panel_->CloseModule());
    settings_.Save();
    delete panel_;
    panel_ = nullptr;
  }
  void Restart() {
    Close();
    Start();
  }

  TdpNumSpinEdit* Field(const char* name) const { return panel_->findChild<TdpNumSpinEdit*>(name); }
  QPushButton* Button(const char* name) const { return panel_->findChild<QPushButton*>(name); }
  void Click(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }
  static void Type(TdpNumSpinEdit* field, const QString& text) {
    // Selecting everything first makes the typed text replace the old value instead of adding to
    // it.
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  static void Step(TdpNumSpinEdit* field, bool up, int times) {
    const char* button = up ? "btnUp" : "btnDown";
    // Clicks the arrow's own widget once per step, so the limits of the up/down apply as they do
    // for a user.
    for (int i = 0; i < times; ++i)
      QTest::mouseClick(field->UD()->findChild<QWidget*>(button), Qt::LeftButton);
  }
  QString FileBytes(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll())
                                       : QStringLiteral("<none>");
  }
  QString Saved(const QString& name, int filterIndex = 0) {
    // The answer has to be in place before the click, because the handler returns it while the
    // click is being handled.
    answer_ = kv::SaveAnswer{dir_.filePath(name), filterIndex};
    Click("btnSave");
    return FileBytes(dir_.filePath(name));
  }

  QTemporaryDir dir_;
  // Built from dir_, which therefore has to be declared above it.
  kv::IniFile settings_{dir_.filePath("kelvane.ini").toStdString()};
  QWidget host_;
  TfrmCPG* panel_ = nullptr;
  TdpNumSpinEdit* beginAt_ = nullptr;
  TdpNumSpinEdit* interval_ = nullptr;
  TdpNumSpinEdit* chapters_ = nullptr;
  TdpNumSpinEdit* decimals_ = nullptr;
  QTextEdit* list_ = nullptr;
  std::optional<kv::SaveAnswer> answer_;
  std::vector<kv::SaveRequest> requests_;
  kv::SaveAsker previousAsker_;
};

TEST_F(TfrmCPGTest, StartsWithTheDefaultsTitledAndNamedAndAnEmptyList) {
  EXPECT_EQ(panel_->WinMinWidth(), 242);
  EXPECT_EQ(panel_->WinMinHeight(), 345);
  // One row per field with its text, title, range and top edge. The texts are the fallbacks of
  // kChapterSettings, as the ini file does not exist yet.
  const struct {
    TdpNumSpinEdit* field;
    const char* text;
    const char* title;
    int min, max, top;
  } fields[] = {{beginAt_, "4,000", "Begin at", 0, 30000, 17},
                {interval_, "3,000", "Interval", 0, 30000, 57},
                {chapters_, "10", "Chapters", 1, 97, 97},
                {decimals_, "3", "Decimals", 0, 3, 137}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.title);
    EXPECT_EQ(f.field->text(), f.text);
    EXPECT_EQ(f.field->Title()->text(), f.title);
    EXPECT_EQ(f.field->accessibleName(), f.title);
    EXPECT_EQ(f.field->UD()->Min(), f.min);
    EXPECT_EQ(f.field->UD()->Max(), f.max);
    EXPECT_EQ(f.field->geometry(), QRect(10, f.top, 50, 21));
    // QRect's bottom is the last row inside the rectangle, so one more is the first row below the
    // title: the field starts there without a gap.
    EXPECT_EQ(f.field->Title()->geometry().bottom() + 1, f.top);
  }
  // The field itself is disabled and its up/down is not, so the decimals can be stepped but not
  // typed.
  EXPECT_FALSE(decimals_->isEnabled());
  EXPECT_TRUE(decimals_->UD()->isEnabled());
  EXPECT_EQ(list_->accessibleName(), "Chapter list");
  EXPECT_TRUE(list_->isReadOnly());
  EXPECT_EQ(list_->focusPolicy(), Qt::StrongFocus);
  // The list starts empty; opening the panel does not generate one.
  EXPECT_TRUE(list_->toPlainText().isEmpty());
  for (const char* name : {"Generate", "Copy", "Save"}) {
    // The temporary byte array lives until the end of the statement, which covers the lookup by
    // name.
    QPushButton* button = Button((QByteArray("btn") + name).constData());
    ASSERT_TRUE(button) << name;
    EXPECT_EQ(button->text(), name);
    EXPECT_EQ(button->accessibleName(), name);
  }
  EXPECT_EQ(panel_->FocusControl(), beginAt_);
}

TEST_F(TfrmCPGTest, GenerateListsTheDefaultsAndOnlyGenerateChangesTheList) {
  Click("btnGenerate");
  EXPECT_EQ(list_->toPlainText(), kDefaultList);
  Type(chapters_, "2");
  // One step is one millisecond, so 4,000 becomes 4,001.
  Step(beginAt_, true, 1);
  EXPECT_EQ(beginAt_->text(), "4,001");
  // Chapters already reads 2, but the ten lines stay until the next Generate.
  EXPECT_EQ(list_->toPlainText(), kDefaultList);
  Click("btnGenerate");
  EXPECT_EQ(list_->toPlainText(), "00:00:00.000\n00:00:04.001");
}

TEST_F(TfrmCPGTest, EdgesOfTheInputs) {
  struct Case {
    const char* name;
    const char* beginAt;
    const char* interval;
    const char* chapters;
    QString expected;
  };
  // Every row types all three values, so no row depends on the one before. The decimals are left
  // at 3.
  const Case cases[] = {
      {"one chapter is the zero point alone", "4000", "3000", "1", "00:00:00.000"},
      {"begin at 0 repeats the zero point", "0", "3000", "3",
       "00:00:00.000\n00:00:00.000\n00:00:03.000"},
      {"interval 0 repeats begin at", "4005", "0", "3", "00:00:00.000\n00:00:04.005\n00:00:04.005"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Type(beginAt_, c.beginAt);
    Type(interval_, c.interval);
    Type(chapters_, c.chapters);
    Click("btnGenerate");
    EXPECT_EQ(list_->toPlainText(), c.expected);
  }
}

TEST_F(TfrmCPGTest, DecimalsAreSteppedNotTypedWithinZeroToThree) {
  Type(beginAt_, "4005");
  Type(chapters_, "2");
  // The key goes to the disabled field and must leave its text alone.
  QTest::keyClicks(decimals_, "1");
  EXPECT_EQ(decimals_->text(), "3");
  const char* expected[] = {"00:00:04", "00:00:04.0", "00:00:04.00", "00:00:04.005"};
  // Three steps would reach 0; the other two check that the arrow stops there.
  Step(decimals_, false, 5);
  EXPECT_EQ(decimals_->text(), "0");
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    // Round 0 uses the value the steps down left behind, and each later round adds one, so d is
    // also the number of decimals.
    if (d > 0) Step(decimals_, true, 1);
    Click("btnGenerate");
    EXPECT_EQ(list_->toPlainText().split('\n').value(1), expected[d]);
  }
  Step(decimals_, true, 1);
  EXPECT_EQ(decimals_->text(), "3");
}

// Without a mouse: Tab goes from Chapters to the decimals' up/down, whose
// arrow keys step the value the field shows, then to the chapter list and
// the buttons; Space on Generate fills the list.
TEST_F(TfrmCPGTest, TheKeyboardStepsTheDecimalsAndReachesTheList) {
  host_.activateWindow();
  // Qt reports a focus widget only for an active window, so the checks below have to wait for the
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
  chapters_->setFocus();
  QTest::keyClick(chapters_, Qt::Key_Tab);
  // The decimals field is disabled and cannot take the focus, so Tab goes to its up/down.
  ASSERT_EQ(QApplication::focusWidget(), decimals_->UD());
  QTest::keyClick(decimals_->UD(), Qt::Key_Down);
  EXPECT_EQ(decimals_->text(), "2");
  QTest::keyClick(decimals_->UD(), Qt::Key_Tab);
  // The list is read-only but still a Tab stop, which lets the keyboard reach and scroll it.
  ASSERT_EQ(QApplication::focusWidget(), list_);
  QTest::keyClick(list_, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Button("btnGenerate"));
  QTest::keyClick(Button("btnGenerate"), Qt::Key_Space);
  // The Down key left two decimals, so 4000 ms is shown with ".00".
  EXPECT_EQ(list_->toPlainText().split('\n').value(1), "00:00:04.00");
}

TEST_F(TfrmCPGTest, TheLongestListEndsAtFortyEightMinutes) {
  Type(beginAt_, "29999");
  // The first step reaches 30,000 and the other two have no effect.
  Step(beginAt_, true, 3);  // the arrows stop at the maximum
  Type(interval_, "30000");
  Type(chapters_, "97");
  Click("btnGenerate");
  EXPECT_EQ(beginAt_->text(), "30,000");
  const QStringList lines = list_->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 97);
  // With begin and interval both 30000, line n starts at n * 30 seconds, so 95 gives 47:30.
  EXPECT_EQ(lines[95], "00:47:30.000");
  EXPECT_EQ(lines[96], "00:48:00.000");
}

TEST_F(TfrmCPGTest, TypedValuesOutsideTheRangeAreBroughtIntoItByGenerate) {
  // Typing alone does not correct the value; the field keeps the six digits until Generate is
  // clicked.
  Type(beginAt_, "999999");
  EXPECT_EQ(beginAt_->text(), "999999");  // as many characters as "30,000" takes
  Type(chapters_, "0");
  QTest::keyClicks(interval_, ",");  // a thousands separator cannot be typed
  EXPECT_EQ(interval_->text(), "3,000");
  Click("btnGenerate");
  // Generate writes the corrected values back into the fields, so the user sees what the list was
  // made from.
  EXPECT_EQ(beginAt_->text(), "30,000");
  EXPECT_EQ(chapters_->text(), "1");
  EXPECT_EQ(list_->toPlainText(), "00:00:00.000");
  // 99 has no more digits than the maximum 97, so only the range check can bring it down.
  Type(chapters_, "99");
  Click("btnGenerate");
  EXPECT_EQ(chapters_->text(), "97");
  EXPECT_EQ(list_->toPlainText().split('\n').size(), 97);
}

TEST_F(TfrmCPGTest, CopyPutsTheShownListWithCrLfAfterEveryLine) {
  // A known text on the clipboard shows whether the click below touched it.
  QGuiApplication::clipboard()->setText("before");
  Click("btnCopy");  // nothing generated yet: nothing copied
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  Type(chapters_, "3");
  Click("btnGenerate");
  // Changed but not generated: the copy must still hold three lines, because it is taken from the
  // shown list and not from the fields.
  Type(chapters_, "5");
  Click("btnCopy");
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "00:00:00.000\r\n00:00:04.000\r\n00:00:07.000\r\n");
  // Copy leaves the whole list selected. Only the lengths are compared, since selectedText
  // separates lines with another character than toPlainText does.
  EXPECT_EQ(list_->textCursor().selectedText().size(), list_->toPlainText().size());
}

TEST_F(TfrmCPGTest, ARefusedClipboardIsReported) {
  Click("btnGenerate");
  // A writer that refuses every text stands in for a clipboard that cannot be opened.
  const kv::ClipboardWriter previous = kv::SetClipboardWriter([](const QString&) { return false; });
  kv::test::ErrorCapture errors;
  Click("btnCopy");
  // Put back before the checks, so the other tests get the previous writer again whatever the
  // outcome here.
  kv::SetClipboardWriter(previous);
  EXPECT_EQ(errors.Messages(), QStringList{"Cannot open clipboard"});
  // The error leaves the shown list as it was.
  EXPECT_EQ(list_->toPlainText(), kDefaultList);
}

TEST_F(TfrmCPGTest, SaveOffersTheChapterFileAndWritesTheShownListExactly) {
  // An answer is ready, so a dialog opened by mistake would produce a file and be noticed.
  answer_ = kv::SaveAnswer{dir_.filePath("never.txt"), 0};
  Click("btnSave");  // nothing generated yet: no dialog, no file
  EXPECT_TRUE(requests_.empty());
  EXPECT_FALSE(QFile::exists(dir_.filePath("never.txt")));

  Type(chapters_, "3");
  // Takes the decimals from 3 to 0, hence the saved times without a fraction.
  Step(decimals_, false, 3);
  Click("btnGenerate");
  EXPECT_EQ(Saved("list.txt"), "00:00:00\r\n00:00:04\r\n00:00:07\r\n");
  // Just one request: the click on the empty list has asked for nothing.
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].proposedName, "KVN-CPG.txt");
  EXPECT_EQ(requests_[0].filters.value(0), "Chapter files (*.txt)");
  EXPECT_EQ(requests_[0].suffixes.value(0), "txt");

  // A longer earlier file is replaced whole.
  QFile old(dir_.filePath("old.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The new text has 30 bytes, so writing over the old file without replacing it would leave a
  // tail of x.
  old.write(QByteArray(5000, 'x'));
  old.close();
  EXPECT_EQ(Saved("old.txt"), "00:00:00\r\n00:00:04\r\n00:00:07\r\n");
}

TEST_F(TfrmCPGTest, SaveOffersTheExportsAfterTheDefaultAndWritesTheChosenOne) {
  ASSERT_TRUE(requests_.empty());
  Type(chapters_, "2");
  // Zero decimals in the list make it visible that the exports below still write milliseconds.
  Step(decimals_, false, 3);
  Click("btnGenerate");
  EXPECT_EQ(Saved("plain.txt"), "00:00:00\r\n00:00:04\r\n");
  ASSERT_EQ(requests_.size(), 1u);
  // The filters have to be in the order of the format table, because the dialog's answer is an
  // index into it.
  EXPECT_EQ(requests_[0].filters,
            (QStringList{"Chapter files (*.txt)", "Matroska chapters XML (*.xml)",
                         "OGM simple chapters (*.ogm.txt)", "FFmpeg metadata (*.ffmeta)",
                         "Video description chapters (*.chapters.txt)"}));
  EXPECT_EQ(requests_[0].suffixes,
            (QStringList{"txt", "xml", "ogm.txt", "ffmeta", "chapters.txt"}));
  // By the filter chosen, or by the extension typed; milliseconds whatever
  // the list shows.
  EXPECT_EQ(Saved("film.txt", 2),
            "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Chapter 01\n"
            "CHAPTER02=00:00:04.000\nCHAPTER02NAME=Chapter 02\n");
  // Filter 0 is the default, so only the typed ending can have chosen this format.
  EXPECT_EQ(Saved("film.chapters.txt", 0), "0:00 Chapter 01\n0:04 Chapter 02\n");
  // Filter 1 is Matroska XML, and the typed ".ffmeta" overrules it.
  EXPECT_TRUE(Saved("film.ffmeta", 1).startsWith(";FFMETADATA1\n"));
  EXPECT_TRUE(Saved("film.xml", 0).contains("<ChapterTimeStart>00:00:04.000000000<"));
}

TEST_F(TfrmCPGTest, CancellingTheDialogWritesNothing) {
  Click("btnGenerate");
  // An empty answer stands for a cancelled dialog.
  answer_.reset();
  Click("btnSave");
  // The dialog was asked for, so the missing file comes from the cancelled answer and not from a
  // click that did nothing.
  EXPECT_EQ(requests_.size(), 1u);
  // No file of any kind, the ini file included, as the settings are written only when the panel
  // closes.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(TfrmCPGTest, AFileThatCannotBeCreatedIsReportedAndChangesNothing) {
  Click("btnGenerate");
  QDir(dir_.path()).mkdir("folder");
  QFile readOnly(dir_.filePath("readonly.txt"));
  ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
  // Known content makes it possible to tell a refused write from one that emptied the file first.
  readOnly.write("kept");
  readOnly.close();
  readOnly.setPermissions(QFile::ReadOwner | QFile::ReadGroup);
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"folder", "Is a directory"},
               {"readonly.txt", "Permission denied"},
               {"missing/list.txt", "No such file or directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each round, so the messages hold the error of this row alone.
    kv::test::ErrorCapture errors;
    answer_ = kv::SaveAnswer{dir_.filePath(c.name), 0};
    Click("btnSave");
    EXPECT_EQ(errors.Messages(),
              QStringList{"Cannot create file \"" + dir_.filePath(c.name) + "\". " + c.reason});
  }
  EXPECT_EQ(FileBytes(dir_.filePath("readonly.txt")), "kept");
  // Hidden entries are not asked for; the folder must show no new file or folder.
  EXPECT_EQ(QDir(dir_.filePath("folder")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{});
  // List and fields survive the failed saves, so the user can try again under another name.
  EXPECT_EQ(list_->toPlainText(), kDefaultList);
  EXPECT_EQ(beginAt_->text(), "4,000");
}

TEST_F(TfrmCPGTest, SettingsAreWrittenInOrderAndReadBackIntoRange) {
  Type(beginAt_, "4050");
  // One step down from 3,000 gives the 2999 expected below.
  Step(interval_, false, 1);
  Type(chapters_, "12");
  Step(decimals_, false, 1);
  // Closes and reopens the panel, so the values below have passed through the ini file.
  Restart();
  EXPECT_EQ(beginAt_->text(), "4,050");
  EXPECT_EQ(interval_->text(), "2,999");
  EXPECT_EQ(chapters_->text(), "12");
  EXPECT_EQ(decimals_->text(), "2");
  // The stored numbers are plain: no thousands separator, and the keys in the order of
  // kChapterSettings.
  EXPECT_EQ(FileBytes(dir_.filePath("kelvane.ini")), "[CPG]\nS=4050\nI=2999\nC=12\nD=2\n");

  struct Case {
    const char* stored;
    const char* beginAt;
    const char* chapters;
    const char* decimals;
  };
  // Out of range goes to the nearer end: C=200 becomes 97 and S=-5 becomes 0. Text that is no
  // number gives the fallback, so C=x is 10, and 0x10 is read as 16.
  const Case cases[] = {
      {"[CPG]\nC=0\n", "4,000", "1", "3"},
      {"[CPG]\nC=200\nD=9\nS=-5\n", "0", "97", "3"},
      {"[CPG]\nS=99999\nC=x\nD=-1\n", "30,000", "10", "0"},
      {"[cpg]\ns=0x10\n", "16", "10", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Has to come before the file is written, because closing stores the panel's values and would
    // otherwise change the row's text.
    Close();
    QFile ini(dir_.filePath("kelvane.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(c.stored);
    ini.close();
    // The same settings_ object is read again and must notice the text that was written behind its
    // back.
    Start();
    EXPECT_EQ(beginAt_->text(), c.beginAt);
    EXPECT_EQ(chapters_->text(), c.chapters);
    EXPECT_EQ(decimals_->text(), c.decimals);
  }
}

TEST_F(TfrmCPGTest, RegionalThousandsSeparatorIsShownAndNotTypeable) {
  Close();
  // Set while no panel exists, so the fields are created under the German locale and show "4.000".
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Start();
  EXPECT_EQ(beginAt_->text(), "4.000");
  // The separator of the current locale is refused, as the comma is under the English one.
  QTest::keyClicks(interval_, ".");
  EXPECT_EQ(interval_->text(), "3.000");
  Step(interval_, true, 1);
  EXPECT_EQ(interval_->text(), "3.001");
  Click("btnGenerate");
  EXPECT_EQ(list_->toPlainText().split('\n').value(2), "00:00:07.001");
  // The default locale belongs to the whole process, and the other tests here expect a comma, as
  // in "4,000".
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

}  // namespace
