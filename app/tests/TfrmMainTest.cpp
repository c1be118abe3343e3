// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TfrmMain.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QTimer>

#include <string>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTest>
#include <QToolButton>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

#include "app/TitleStrip.h"
#include "common/core/IniFile.h"
#include "common/widgets/ErrorReport.h"
#include "common/widgets/ModulePanel.h"
#include "modules/brc/TfrmBRC.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/TfrmPQR.h"
#include "modules/pqr/TfrmPicView.h"
#include "tests/support/ModalGuard.h"

namespace {

// Drives the real main window on a settings file in a temporary folder. A test writes that file if
// it needs one, calls Start(), acts through commands, key presses, menus or drag events, and then
// reads the window's state or, after close(), the file written back. Panels, commands and controls
// are looked up by number or object name, so renaming one breaks its tests. Only tests that need
// focus or an open menu show the window, so the others ask isHidden() or isVisibleTo() instead of
// isVisible().
class TfrmMainTest : public testing::Test {
 protected:
  QString IniPath() const { return dir_.filePath("kelvane.ini"); }
  // The bytes go out as given, so a test decides on spelling, order and line ends itself.
  void WriteIni(const QByteArray& text) {
    QFile f(IniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QByteArray ReadIni() const {
    QFile f(IniPath());
    // A file that cannot be opened reads as empty, so the comparison in the test fails and shows
    // it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The section "Main" alone: the modules write theirs before it.
  QByteArray MainSection() const {
    const QByteArray ini = ReadIni();
    const qsizetype begin = ini.indexOf("[Main]");
    if (begin < 0) return {};
    const qsizetype next = ini.indexOf("\n[", begin);
    // Without a following section, mid() gets -1 and takes the rest of the file. Trimming and
    // adding one line end makes the result the same whether or not an empty line comes after the
    // section.
    return ini.mid(begin, next < 0 ? -1 : next - begin).trimmed() + "\n";
  }
  TfrmMain& Start() {
    // The new window is built before the assignment destroys the old one. A test that needs the
    // old one gone first calls main_.reset() itself.
    main_ = std::make_unique<TfrmMain>(IniPath());
    return *main_;
  }
  QAction* Command(const char* name) const { return main_->findChild<QAction*>(name); }
  QString Title() const { return main_->findChild<TkvTitleStrip*>("cabtTitle")->Caption(); }
  // The chrome that Slim view takes off (no frame exists offscreen).
  int SlimChrome() const {
    // Heights are asked from the window instead of being fixed numbers, as they depend on the
    // style and the font.
    return main_->NonClientHeight() + main_->MenuBarHeight() + main_->StatusBarHeight();
  }

  QTemporaryDir dir_;
  // Declared after dir_, so the window is destroyed while the folder with its settings file still
  // exists.
  std::unique_ptr<TfrmMain> main_;
};

TEST_F(TfrmMainTest, NoSettingsFileGivesDefaultsAndAFirstRun) {
  TfrmMain& w = Start();
  EXPECT_TRUE(w.FirstRun());
  EXPECT_EQ(w.PrefsMod(), 1);
  EXPECT_TRUE(w.PrefsAutoResize());
  EXPECT_FALSE(w.PrefsSlim());
  EXPECT_FALSE(w.PrefsStayOnTop());
  EXPECT_EQ(w.PrefsLanguage(), 0);
  // Starting writes nothing: the defaults stay in memory until the window is closed.
  EXPECT_FALSE(QFile::exists(IniPath()));
  EXPECT_EQ(w.windowTitle(), "Kelvane / BBC");
}

TEST_F(TfrmMainTest, ModuleSwitchSetsTextsSizeAndDrops) {
  struct Case {
    int n;
    const char* status;
    const char* title;
    const char* caption;
    QSize size;
    bool drops;
  };
  // Only BBC and PQR take drops. For numbers outside 1 to 6 no panel is shown, both texts are
  // empty and the window gets a plain 300 x 150.
  const Case cases[] = {
      {1, "Enter a value or drop file(s) to convert denomination.", "BBC - Bit Byte Calc",
       "Kelvane / BBC", {355, 400}, true},
      {2, "Lock the section to calculate with the \"?\"-button. Unlock with \"=\".",
       "BRC - Bitrate Calculator", "Kelvane / BRC", {350, 308}, false},
      {3, "", "CIA - Convert It All (BETA)", "Kelvane / CIA", {410, 475}, false},
      {4, "", "CPG - Chapterpoint Generator", "Kelvane / CPG", {242, 345}, false},
      {5, "PRE-BETA", "PQR - Picture Quality Resolution (PRE-BETA)", "Kelvane / PQR", {550, 475}, true},
      {6, "", "TBO - Time Between Occasions", "Kelvane / TBO", {315, 375}, false},
      {0, "", "", "Kelvane", {300, 150}, false},
      {7, "", "", "Kelvane", {300, 150}, false},
      {-3, "", "", "Kelvane", {300, 150}, false},
  };
  TfrmMain& w = Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    w.SetPrefsMod(c.n);
    EXPECT_EQ(w.StatusText(), c.status);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(w.windowTitle(), c.caption);
    EXPECT_EQ(w.size(), c.size);
    EXPECT_EQ(w.acceptDrops(), c.drops);
    // Checks all six panels each time, so the one shown before must have been hidden; for 0, 7 and
    // -3 none may be visible and none marked.
    for (int m = 1; m <= 6; ++m) {
      EXPECT_EQ(w.Panel(m)->isVisibleTo(&w), m == c.n) << m;
      // Relies on the module commands being found in module order, so that index 0 is module 1.
      EXPECT_EQ(w.findChildren<QAction*>(QRegularExpression("^actMod"))[m - 1]->isChecked(), m == c.n);
    }
  }
}

TEST_F(TfrmMainTest, AutoSizeOffGivesTheLargestModuleUntilSlimToggles) {
  TfrmMain& w = Start();
  w.SetPrefsAutoResize(false);
  // These four have different sizes of their own, yet each must give 550 x 475, the size PQR has
  // in the table above.
  for (int n : {1, 2, 4, 6}) {
    w.SetPrefsMod(n);
    EXPECT_EQ(w.size(), QSize(550, 475)) << n;
  }
  w.SetPrefsSlim(true);  // on TBO: its own height, the width kept
  EXPECT_EQ(w.size(), QSize(550, 375 - SlimChrome()));
  // Switching goes back to the common height: 475 less the chrome, where toggling Slim had used
  // TBO's 375.
  w.SetPrefsMod(3);
  EXPECT_EQ(w.size(), QSize(550, 475 - SlimChrome()));
}

TEST_F(TfrmMainTest, AutoSizeAndSlimFollowTheActiveModule) {
  TfrmMain& w = Start();
  w.SetPrefsMod(5);
  // Coming from the larger PQR, the window has to shrink as well, not only grow.
  w.SetPrefsMod(4);
  EXPECT_EQ(w.size(), QSize(242, 345));
  w.SetPrefsSlim(true);
  EXPECT_EQ(w.size(), QSize(242, 345 - SlimChrome()));
  EXPECT_TRUE(w.menuBar()->isHidden());
  EXPECT_TRUE(w.statusBar()->isHidden());
  // Slim view has no frame and no menu bar, so the window brings its own close button; outside
  // Slim view it is hidden again.
  EXPECT_FALSE(w.findChild<QToolButton*>("btClose")->isHidden());
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  // Switching while Slim is on takes the new module's height less the same chrome, so the
  // reduction is not applied twice.
  w.SetPrefsMod(1);
  EXPECT_EQ(w.size(), QSize(355, 400 - SlimChrome()));
  w.SetPrefsSlim(false);
  EXPECT_EQ(w.size(), QSize(355, 400));
  EXPECT_FALSE(w.menuBar()->isHidden());
  EXPECT_TRUE(w.findChild<QToolButton*>("btClose")->isHidden());
  EXPECT_TRUE(Command("actViewAutoSize")->isChecked());
  EXPECT_FALSE(Command("actViewSlim")->isChecked());
}

// Slim view keeps a panel's size, yet BBC and CIA take narrower margins in it.
TEST_F(TfrmMainTest, TogglingSlimLaysOutThePanelsAtOnce) {
  TfrmMain& w = Start();
  auto* denomination = w.Panel(1)->findChild<QComboBox*>("cbDenomination");
  auto* ciaList = w.Panel(3)->findChild<QComboBox*>("cbSub");
  // Taken as the reference, because only the shift of 6 is checked for CIA; for BBC the positions
  // themselves are fixed, 212 and 218.
  const int ciaNormal = ciaList->x();
  EXPECT_EQ(denomination->x(), 212);
  // No events are processed between the command and the checks, so a layout put off until later
  // would still show the old positions. CIA is not the panel shown, and has to follow all the
  // same.
  Command("actViewSlim")->trigger();
  EXPECT_EQ(denomination->x(), 218);
  EXPECT_EQ(ciaList->x(), ciaNormal + 6);
  Command("actViewSlim")->trigger();
  EXPECT_EQ(denomination->x(), 212);
  EXPECT_EQ(ciaList->x(), ciaNormal);
}

TEST_F(TfrmMainTest, CloseButtonStaysFlushRight) {
  TfrmMain& w = Start();
  w.SetPrefsSlim(true);
  w.SetPrefsMod(3);
  // QRect::right() is the last column inside the rectangle, x + width - 1, so flush right means
  // one less than the window's width.
  EXPECT_EQ(w.findChild<QToolButton*>("btClose")->geometry().right(), w.width() - 1);
}

TEST_F(TfrmMainTest, CtrlTabCyclesForwardPastPqrAndBackwardThroughIt) {
  struct Case {
    int from;
    bool backward;
    int to;
  };
  // PQR is passed over only on the way forward: 4 goes to 6, while 6 goes back to 5. Both ends
  // wrap, 6 to 1 and 1 back to 6. From 7, which is no module, forward gives 1 and backward gives
  // 6.
  const Case cases[] = {{6, false, 1}, {4, false, 6}, {6, true, 5}, {1, true, 6}, {5, false, 6},
                        {5, true, 4},  {0, false, 1}, {7, false, 1}, {7, true, 6}, {0, true, -1}};
  TfrmMain& w = Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.backward ? " back" : " forward"));
    w.SetPrefsMod(c.from);
    // Qt reports Tab with Shift held as Key_Backtab, so the backward case sends that key and not
    // Key_Tab.
    QTest::keyClick(&w, c.backward ? Qt::Key_Backtab : Qt::Key_Tab,
                    c.backward ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    EXPECT_EQ(w.PrefsMod(), c.to);
  }
  w.SetPrefsMod(2);
  QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier);  // Alt is not looked at
  EXPECT_EQ(w.PrefsMod(), 3);
  // Tab without Ctrl is left for moving the focus and must not switch the module.
  QTest::keyClick(&w, Qt::Key_Tab);
  EXPECT_EQ(w.PrefsMod(), 3);
}

TEST_F(TfrmMainTest, CommandsCarryTheirCaptionsShortcutsAndStates) {
  struct Case {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool enabled;
  };
  // PQR is disabled as a command, though SetPrefsMod(5) and a stored ActivePage still show it. The
  // ampersand marks the access key; the module captions have none here, and their menu entries add
  // it.
  const Case cases[] = {
      {"actAppExit", "E&xit", "Ctrl+Q", true},
      {"actViewAutoSize", "Auto Size", "", true},
      {"actModBBC", "BBC - Bit Byte Calc", "Ctrl+F1", true},
      {"actModCPG", "CPG - Chapterpoint Generator", "Ctrl+F4", true},
      {"actModPQR", "PQR - Picture Quality Resolution", "Ctrl+F5", false},
      {"actModTBO", "TBO - Time Between Occasions", "Ctrl+F6", true},
      {"actHelp", "&Help", "F1", false},
      {"actAbout", "&About...", "", true},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QAction* a = Command(c.name);
    // Ends the test here if the name is not found, as the lines below dereference the pointer.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), c.caption);
    // toString() gives the portable form by default, so the key names do not change with the
    // system's language.
    EXPECT_EQ(a->shortcut().toString(), c.shortcut);
    EXPECT_EQ(a->isEnabled(), c.enabled);
  }
  QStringList menus;
  for (QAction* m : main_->menuBar()->actions()) menus << m->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Module", "&Help"}));
}

TEST_F(TfrmMainTest, MenuIconsArriveWhenAMenuFirstOpens) {
  TfrmMain& w = Start();
  QMenu* file = w.menuBar()->actions()[0]->menu();
  EXPECT_TRUE(file->actions()[0]->icon().isNull());
  // The signal is emitted by hand, so no menu has to open. One menu is enough to bring in the
  // icons of the Help commands too.
  emit file->aboutToShow();
  EXPECT_FALSE(Command("actAppExit")->icon().isNull());
  EXPECT_FALSE(file->actions()[0]->icon().isNull());
  EXPECT_FALSE(Command("actAbout")->icon().isNull());
  EXPECT_FALSE(Command("actHelp")->icon().isNull());
}

TEST_F(TfrmMainTest, MenuEntriesRunAndMirrorTheirCommand) {
  TfrmMain& w = Start();
  QMenu* view = w.menuBar()->actions()[1]->menu();
  // The entry is an action of its own with its own caption, not the command itself. Triggering
  // either one has to change the view and set the mark on the entry.
  QAction* slim = view->actions()[1];
  EXPECT_EQ(slim->text(), "&Slim");
  slim->trigger();
  EXPECT_TRUE(w.PrefsSlim());
  EXPECT_TRUE(slim->isChecked());
  Command("actViewSlim")->trigger();
  EXPECT_FALSE(w.PrefsSlim());
  EXPECT_FALSE(slim->isChecked());
  QMenu* module = w.menuBar()->actions()[2]->menu();
  // The shortcut is part of the caption, after a tab, which Qt draws in the shortcut column of the
  // menu.
  EXPECT_EQ(module->actions()[0]->text(), "&BBC - Bit Byte Calc\tCtrl+F1");
  EXPECT_FALSE(module->actions()[4]->isEnabled());
  // Entries count from 0, so index 2 is the third module, CIA.
  module->actions()[2]->trigger();
  EXPECT_EQ(w.PrefsMod(), 3);
  EXPECT_TRUE(module->actions()[2]->isChecked());
}

TEST_F(TfrmMainTest, PopupMenuOffersBrcOptionsOnlyWhileBrcIsActive) {
  TfrmMain& w = Start();
  QMenu* popup = w.PopupMenu();
  QStringList captions;
  // Captions, without the shortcut each entry names after a tab.
  for (QAction* a : popup->actions()) captions << (a->isSeparator() ? "-" : a->text().section('\t', 0, 0));
  EXPECT_EQ(captions, (QStringList{"Options - BRC", "All picture types", "-", "BBC", "BRC", "CIA", "CPG", "PQR", "TBO", "-",
                                   "Auto Size", "Slim", "Stay On Top", "-", "E&xit"}));
  QAction* options = popup->actions()[0];
  // The entry is always in the menu, as the captions above show, and only its visibility follows
  // the module.
  EXPECT_FALSE(options->isVisible());
  w.SetPrefsMod(2);
  EXPECT_TRUE(options->isVisible());
  w.SetPrefsMod(3);
  EXPECT_FALSE(options->isVisible());

  auto* brc = static_cast<TfrmBRC*>(w.Panel(2));
  QMenu* length = options->menu()->findChild<QMenu*>("pmiBRCLength");
  // The captions count hours while the panel keeps seconds: "3" gives 3 x 3600 = 10800.
  length->actions()[2]->trigger();  // "3"
  EXPECT_EQ(brc->PrefsLengthMax(), 10800);
  EXPECT_TRUE(length->actions()[2]->isChecked());
  // The other direction: a value set on the panel itself has to move the mark in the menu.
  brc->SetPrefsFPS(24);
  QMenu* fps = options->menu()->findChild<QMenu*>("pmiBRCFPS");
  EXPECT_TRUE(fps->actions()[1]->isChecked());
  options->menu()->findChild<QMenu*>("pmiBRCVideo")->actions()[1]->trigger();
  EXPECT_EQ(brc->PrefsVideoMax(), 2);
  // Index 8 is the ninth size, 9 x 1024 = 9216.
  options->menu()->findChild<QMenu*>("pmiBRCFileSize")->actions()[8]->trigger();
  EXPECT_EQ(brc->PrefsFileSize(), 9216);
}

// "All picture types" shows beside the BRC options only while PQR is shown,
// follows and sets the panel's choice, and is kept at exit.
TEST_F(TfrmMainTest, PopupMenuOffersAllPictureTypesOnlyWhilePqrIsActive) {
  TfrmMain& w = Start();
  QAction* all = w.PopupMenu()->findChild<QAction*>("pmiPQRAllTypes");
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->text(), "All picture types");
  EXPECT_FALSE(all->isVisible());
  w.SetPrefsMod(5);
  EXPECT_TRUE(all->isVisible());
  EXPECT_FALSE(all->isChecked());  // off by default
  auto* pqr = static_cast<TfrmPQR*>(w.Panel(5));
  all->trigger();
  EXPECT_TRUE(pqr->PrefsAllTypes());
  // The path is made up: what counts for acceptance is the name, compared here with its extension
  // in capitals.
  EXPECT_TRUE(pqr->IsAcceptedPicture("/p/IMG_1.HEIC"));
  // Leaving PQR hides the entry but keeps the choice, so the mark is still there on coming back.
  w.SetPrefsMod(2);
  EXPECT_FALSE(all->isVisible());
  w.SetPrefsMod(5);
  EXPECT_TRUE(all->isChecked());
  all->trigger();
  EXPECT_FALSE(pqr->PrefsAllTypes());
}

// The mark is the panel's choice however it is set, also while the entry is
// shown and however the settings file left it.
TEST_F(TfrmMainTest, AllPictureTypesMarkFollowsThePanelWhileShown) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored);
    WriteIni(QByteArray("[Main]\nActivePage=5\n[PQR]\nAllTypes=") + (stored ? "1" : "0") + "\n");
    TfrmMain& w = Start();
    QAction* all = w.PopupMenu()->findChild<QAction*>("pmiPQRAllTypes");
    ASSERT_TRUE(all->isVisible());
    EXPECT_EQ(all->isChecked(), stored);
    w.Panel(5)->setProperty("PrefsAllTypes", !stored);
    EXPECT_EQ(all->isChecked(), !stored);
    w.Panel(5)->setProperty("PrefsAllTypes", stored);
    EXPECT_EQ(all->isChecked(), stored);
    main_.reset();
  }
}

// The marks follow the values read from the settings file; a stored value
// the menu does not offer leaves that sub-menu unmarked.
TEST_F(TfrmMainTest, BrcOptionMarksShowTheStoredOptions) {
  struct Case {
    const char* section;
    const char* video;
    const char* length;
    const char* fps;
    const char* fileSize;
  };
  // The length mark is the stored number of seconds in hours: 7200 is "2" and 32400 is "9", while
  // 5000 is no entry's value and marks nothing. In the last row zero, negative and far too large
  // numbers give way to the defaults, so the marks equal those of the empty section.
  const Case cases[] = {
      {"", "0.0000 - 9.9999", "2", "25", "5120"},
      {"V-MAX=2\nL-MAX=32400\nFPS=29\nS-MAX=9216\n", "1.5000 - 9.0000", "9", "29", "9216"},
      {"V-MAX=7\nL-MAX=5000\nFPS=50\nS-MAX=3000\n", "", "", "", ""},
      // Stored options no range can be built from read as the defaults.
      {"V-MAX=0\nL-MAX=0\nFPS=-5\nS-MAX=99999\n", "", "2", "25", "5120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    WriteIni(QByteArray("[BRC]\n") + c.section);
    TfrmMain& w = Start();
    w.SetPrefsMod(2);  // the options are offered with the bitrate module only
    // Joins the captions of all marked entries, so no mark gives an empty text and two marks give
    // a text that matches no row.
    const auto checked = [&](const char* sub) {
      QString caption;
      for (QAction* a : w.PopupMenu()->findChild<QMenu*>(sub)->actions())
        if (a->isChecked()) caption += a->text();
      return caption;
    };
    EXPECT_EQ(checked("pmiBRCVideo"), c.video);
    EXPECT_EQ(checked("pmiBRCLength"), c.length);
    EXPECT_EQ(checked("pmiBRCFPS"), c.fps);
    EXPECT_EQ(checked("pmiBRCFileSize"), c.fileSize);
    // The window goes before the next row writes its settings file.
    main_.reset();
  }
}

TEST_F(TfrmMainTest, SecondaryButtonOnAPanelOpensThePopupMenu) {
  TfrmMain& w = Start();
  w.SetPrefsMod(2);
  w.show();
  bool shown = false;
  // The menu runs its own event loop inside sendEvent(), which returns only when the menu closes.
  // The timer is therefore set beforehand: it fires within that loop, notes that the menu is open
  // and closes it.
  QTimer::singleShot(0, [&] {
    shown = w.PopupMenu()->isVisible();
    w.PopupMenu()->close();
  });
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), w.Panel(2)->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(w.Panel(2), &click);
  EXPECT_TRUE(shown);
}

// Shift+F10 opens what the Menu key opens: a field's own context menu, and
// the window's pop-up menu on a control without one.
TEST_F(TfrmMainTest, ShiftF10OpensTheContextMenuOfTheFocusedControl) {
  TfrmMain& w = Start();
  w.SetPrefsMod(1);
  w.show();
  w.activateWindow();
  // Setting the focus on a control takes effect only in the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // nseValue is an entry field and has a context menu of its own; btClear is a button without one.
  for (const char* name : {"nseValue", "btClear"}) {
    SCOPED_TRACE(name);
    auto* control = w.Panel(1)->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr);
    control->setFocus();
    // The window's menu runs its own loop; a field's pops up and returns.
    QWidget* opened = nullptr;
    // Called twice, from the timer within the window menu's loop and again after the key press for
    // a field's menu. The check on opened keeps the first menu found, so the second call cannot
    // overwrite it.
    const auto closeMenu = [&] {
      if (!opened && (opened = QApplication::activePopupWidget())) opened->close();
    };
    QTimer::singleShot(0, closeMenu);
    QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
    closeMenu();
    // Lets the closed menu finish its pending events before the next control is tried. The pointer
    // is only compared after this, never dereferenced.
    QCoreApplication::processEvents();
    ASSERT_NE(opened, nullptr);
    const bool windowMenu = opened == w.PopupMenu();
    EXPECT_EQ(windowMenu, std::string(name) == "btClear");
  }
}

TEST_F(TfrmMainTest, DropsReachOnlyBbcOrPqr) {
  TfrmMain& w = Start();
  // Given out of alphabetical order, so the comparison with DropList() also shows that the order
  // of the drop is kept.
  const QStringList names{dir_.filePath("c"), dir_.filePath("a"), dir_.filePath("b")};
  for (const QString& n : names) {
    QFile f(n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12");
  }
  w.FilesDropped(names);
  EXPECT_EQ(w.DropList(), names);
  // Three files of two bytes each make 6: BBC adds up the sizes of the files dropped.
  EXPECT_EQ(w.Panel(1)->findChild<QLineEdit*>("nseValue")->text(), "6");

  w.SetPrefsMod(2);
  EXPECT_FALSE(w.acceptDrops());
  w.FilesDropped({names[0]});  // one that arrives anyway only fills the list
  EXPECT_EQ(w.DropList(), QStringList{names[0]});
  // The drop came while BRC was active, so BBC's value must not have changed.
  EXPECT_EQ(w.Panel(1)->findChild<QLineEdit*>("nseValue")->text(), "6");
}

// What a drag from a file manager meets on each kind of control: Qt hands the
// drag to the innermost control that takes drops (an entry field, the inside
// of a list or text area), which would type the addresses into itself.
TEST_F(TfrmMainTest, DragsOverControlsAreTheWindows) {
  TfrmMain& w = Start();
  const QString file = dir_.filePath(QStringLiteral("pic one.jpg"));
  ASSERT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(file, "JPEG"));
  const QString size = QString::number(QFileInfo(file).size());
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  data.setText(QUrl::fromLocalFile(file).toString());  // as a file manager offers it too

  struct Case {
    int module;
    const char* control;
    bool viewport;  // the drag lands on the scrolled inside
    bool accepted;
  };
  // BBC and PQR take the drag on any of their controls, BRC on none. A list or text area gets its
  // drags on the viewport, so for those the events go there.
  const Case cases[] = {
      {1, "nseValue", false, true},   {1, "meResult", true, true},
      {1, "cabtTitle", false, true},  {2, "nseVideoBitrate", false, false},
      {2, "nseFileSize", false, false}, {5, "lbFileList", true, true},
      {5, "pcEXIF", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    w.SetPrefsMod(c.module);
    QWidget* control = w.findChild<QWidget*>(c.control);
    ASSERT_TRUE(control);
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    QWidget* target = c.viewport ? area->viewport() : control;
    auto* field = qobject_cast<QLineEdit*>(control);
    const QString before = field ? field->text() : QString();
    auto* value = w.Panel(1)->findChild<QLineEdit*>("nseValue");
    // Cleared in every case, so a size left by an earlier one cannot pass for a new result.
    value->clear();
    auto* list = w.Panel(5)->findChild<QListWidget*>("lbFileList");
    const int listed = list->count();
    const QPoint at(5, 5);
    // The source offers both copying and moving, and the window has to choose copying: an accepted
    // move may lead the source to delete the file.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    }
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    EXPECT_EQ(move.isAccepted(), c.accepted);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(drop.isAccepted(), c.accepted);
    // The same file is used in every case, so the list reads the same after a refused drop as
    // after an accepted one.
    EXPECT_EQ(w.DropList(), QStringList{file});
    if (field && !c.accepted) {
      EXPECT_EQ(field->text(), before);
    }
    // With another module active, BBC's field stays as empty as it was cleared above.
    EXPECT_EQ(value->text(), c.module == 1 ? size : QString());
    // Each drop with PQR shown adds one row, also when the picture was already dropped by the case
    // before.
    EXPECT_EQ(list->count(), listed + (c.module == 5 ? 1 : 0));
  }
}

// A web link or a remote share's entry carries no file: the converter is not
// handed an empty list that would replace the value typed with 0.
TEST_F(TfrmMainTest, DragsWithoutLocalFilesAreRefused) {
  TfrmMain& w = Start();
  w.SetPrefsMod(1);
  auto* value = w.Panel(1)->findChild<QLineEdit*>("nseValue");
  QTest::keyClicks(value, "42");
  const QStringList dropped = w.DropList();
  for (const QList<QUrl>& urls : {QList<QUrl>{QUrl("https://example.org/film.mkv")},
                                  QList<QUrl>{QUrl("sftp://host/home/me/film.mkv"), QUrl("smb://nas/share/a.jpg")}}) {
    SCOPED_TRACE(urls.first().toString().toStdString());
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(value, &enter);
    EXPECT_FALSE(enter.isAccepted());
    // The drop is sent although the drag was refused at its entry, so the handler for drops has to
    // check the addresses for itself.
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(value, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(value->text(), "42");
    // A refused drop leaves the earlier list in place and does not empty it.
    EXPECT_EQ(w.DropList(), dropped);
  }
}

// A file manager hands over text/uri-list with percent-encoded file URLs:
// folder and file names with blanks and letters beyond ASCII arrive whole.
TEST_F(TfrmMainTest, FileManagerDropReachesThePictureList) {
  TfrmMain& w = Start();
  w.SetPrefsMod(5);
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Holiday pics")));
  const QString picture = dir_.filePath(QStringLiteral("Holiday pics/Été à Kiel.jpg"));
  QImage(32, 24, QImage::Format_RGB32).save(picture, "JPEG");
  QMimeData data;
  // toEncoded() writes blanks and accented letters as percent codes. The web address in the second
  // line is no local file, so the drop is accepted for the first line alone.
  data.setData("text/uri-list", QUrl::fromLocalFile(picture).toEncoded() + "\r\nhttp://example.org/x.jpg\r\n");
  ASSERT_EQ(data.urls().size(), 2);
  const QPoint at(50, 50);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
  EXPECT_EQ(w.DropList(), QStringList{picture});
  auto* list = w.Panel(5)->findChild<QListWidget*>("lbFileList");
  ASSERT_EQ(list->count(), 1);
  // The list shows the bare file name, while ActiveFile holds the full path.
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Été à Kiel.jpg"));
  EXPECT_EQ(w.Panel(5)->property("ActiveFile").toString(), picture);
  // The size comes from the picture's content, so the file was really opened.
  EXPECT_EQ(w.Panel(5)->findChild<QLabel*>("lbDim")->text(), "32 x 24");
}

// A name that is no UTF-8 (written in another locale, or by a camera) comes
// percent-encoded in the drop and is opened by its very bytes; the list shows
// each stray byte as a replacement character.
TEST_F(TfrmMainTest, DroppedPictureWhoseNameIsNoUtf8IsShown) {
  QStringList messages;
  const kv::ErrorReporter previous = kv::SetErrorReporter([&](const QString& message) { messages << message; });
  TfrmMain& w = Start();
  w.SetPrefsMod(5);
  const QByteArray name("\xE9t\xE9.jpg");
  const QByteArray path = QFile::encodeName(dir_.path()) + '/' + name;
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage(32, 24, QImage::Format_RGB32).save(&buffer, "JPEG");
  }
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, jpeg.constData(), jpeg.size()), jpeg.size());
  ::close(fd);

  QMimeData data;
  data.setData("text/uri-list", "file://" + path.toPercentEncoding("/") + "\r\n");
  const QPoint at(50, 50);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  ASSERT_TRUE(enter.isAccepted());
  auto* panel = qobject_cast<TfrmPQR*>(w.Panel(5));
  ASSERT_NE(panel, nullptr);
  QSignalSpy shown(panel, &TfrmPQR::fileShown);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
  auto* list = panel->findChild<QListWidget*>("lbFileList");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("\uFFFDt\uFFFD.jpg"));
  EXPECT_EQ(panel->findChild<QLabel*>("lbDim")->text(), "32 x 24");
  if (panel->ShowPending()) {
    EXPECT_TRUE(shown.wait(30000));
  }
  EXPECT_FALSE(panel->findChild<TkvPictureView*>("imFileInfo")->Picture().isNull());
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  kv::SetErrorReporter(previous);
}

TEST_F(TfrmMainTest, LoadPrefsAppliesStoredValues) {
  struct Case {
    const char* ini;
    int mod;
    bool slim;
  };
  // A page number may be hexadecimal, and one that cannot be read gives the default 1. Section and
  // key names match in any case, a Slim other than 0 counts as on, and a page such as -3 is kept
  // as it stands.
  const Case cases[] = {
      {"[Main]\nActivePage=5\n", 5, false},
      {"[Main]\nActivePage=0x3\n", 3, false},
      {"[Main]\nActivePage=abc\n", 1, false},
      {"[main]\nactivepage=6\nslim=2\n", 6, true},
      {"[Main]\nActivePage=-3\n", -3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    WriteIni(c.ini);
    TfrmMain& w = Start();
    // The file's existence is what makes it no first run, whatever its values are worth.
    EXPECT_FALSE(w.FirstRun());
    EXPECT_EQ(w.PrefsMod(), c.mod);
    EXPECT_EQ(w.PrefsSlim(), c.slim);
  }
}

TEST_F(TfrmMainTest, ShutDownWritesMainInOrderAndValuesBack) {
  // The keys are in another order than the program's own, to show that each keeps its place.
  // ActivePage is not in the file, so it is added at the end. Slim=2 comes back as 1, while
  // Language=7, which has no texts, is written back unchanged.
  WriteIni("[Main]\nSlim=2\nLanguage=7\nAutoResize=0\nStayOnTop=1\nWinX=-5000\nWinY=40\n");
  TfrmMain& w = Start();
  // A position far outside the screen is taken as stored and not corrected.
  EXPECT_EQ(w.pos(), QPoint(-5000, 40));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  w.SetPrefsMod(4);
  w.close();
  EXPECT_EQ(MainSection(),
            "[Main]\nSlim=1\nLanguage=7\nAutoResize=0\nStayOnTop=1\nWinX=-5000\nWinY=40\n"
            "ActivePage=4\n");
  main_.reset();

  QFile::remove(IniPath());
  Start().close();
  // The first 50 characters end exactly after the StayOnTop line. The window position further on
  // is not set by this run, so it is left out of the comparison.
  EXPECT_EQ(MainSection().left(50), "[Main]\nActivePage=1\nLanguage=0\nSlim=0\nStayOnTop=0\n");
}

TEST_F(TfrmMainTest, RefusedSettingsWriteIsReportedAndNotRepeated) {
  QDir().mkdir(IniPath());  // a folder where the file should go
  TfrmMain& w = Start();
  kv::test::ErrorCapture errors;
  w.close();
  // Each section that fails says so (Main's and those of the panels shown);
  // a second close adds nothing.
  const QStringList first = errors.Messages();
  w.close();
  EXPECT_EQ(first, QStringList{"Unable to write to " + IniPath()});
  EXPECT_EQ(errors.Messages(), first);
}

// A FIFO or a device where the settings file should be: the window comes up
// with the defaults instead of waiting for a writer, and the exit says once
// that it cannot write there, leaving the FIFO as it is.
TEST_F(TfrmMainTest, ASettingsFileThatIsNoRegularFileGivesDefaultsAndOneRefusal) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(IniPath()).constData(), 0644), 0);
  TfrmMain& w = Start();
  EXPECT_EQ(w.PrefsMod(), 1);
  EXPECT_EQ(w.windowTitle(), "Kelvane / BBC");
  kv::test::ErrorCapture errors;
  w.close();
  EXPECT_EQ(errors.Messages(), QStringList{"Unable to write to " + IniPath()});
  EXPECT_EQ(QFileInfo(IniPath()).isFile(), false);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(IniPath()).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// An editor that saves with a byte-order mark: the first section is read,
// and the exit writes into it, keeping the mark, instead of adding another.
TEST_F(TfrmMainTest, AFileWithAByteOrderMarkKeepsItsFirstSection) {
  WriteIni("\xEF\xBB\xBF[Main]\r\nActivePage=3\r\nWinX=0x0000000064\r\nWinY=40\r\n");
  TfrmMain& w = Start();
  EXPECT_FALSE(w.FirstRun());
  EXPECT_EQ(w.PrefsMod(), 3);
  EXPECT_EQ(w.windowTitle(), "Kelvane / CIA");
  EXPECT_EQ(w.pos(), QPoint(100, 40));
  w.close();
  const QByteArray written = ReadIni();
  EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF[Main]\r\nActivePage=3\r\nWinX=100\r\nWinY=40\r\n"))
      << written.constData();
  EXPECT_EQ(written.count("[Main]"), 1);
}

// Every module's section as a first shut-down writes it: the modules in their
// fixed order, then "Main", a new section set off by an empty line.
constexpr const char* kFirstRunFile =
    "[BRC]\nAudioStreams=1\nAudioFormat=0\nAudioBitrate=9\nVideoBitrate=45000\nV-MAX=1\n"
    "Length=3600\nL-MAX=7200\nFPS=25\nFileSize=4096\nS-MAX=5120\nLockButton=0\n"
    "\n[CPG]\nS=4000\nI=3000\nC=10\nD=3\n"
    "\n[PQR]\nForcePreview=0\nEXIF=1\nUnitDoc=1\nUnitPPI=1\nCalcLock=0\nAllTypes=0\n"
    "\n[Main]\nActivePage=%1\nLanguage=0\nSlim=0\nStayOnTop=0\nAutoResize=1\nWinX=40\nWinY=30\n";

// Puts the page number in place of %1. The text has the window at 40, 30, so a test comparing with
// it moves the window there before closing.
QByteArray FirstRunFile(int activePage) {
  return QString::fromLatin1(kFirstRunFile).arg(activePage).toLatin1();
}

// Start-up makes the panel shown and no other, yet every section is read and
// written back.
TEST_F(TfrmMainTest, FirstShutDownWritesEverySectionThoughOnlyBbcWasShown) {
  TfrmMain& w = Start();
  // Looking at the children makes no panel, whereas asking for one through Panel() might, so the
  // count is taken this way.
  EXPECT_EQ(w.findChildren<TkvModulePanel*>().size(), 1);
  w.move(40, 30);
  w.close();
  EXPECT_EQ(ReadIni().toStdString(), FirstRunFile(1).toStdString());
}

// Sections of modules never shown come back brought into range, each key in
// its place, a missing key at the end of its section, names as spelled.
TEST_F(TfrmMainTest, SectionsOfModulesNeverShownAreNormalisedInPlace) {
  WriteIni(
      "[BRC]\nAudioStreams=12\nAudioFormat=0\nAudioBitrate=9\nVideoBitrate=95000\nV-MAX=1\n"
      "Length=99999\nL-MAX=7200\nFPS=0\nFileSize=1000\nS-MAX=9999\nLockButton=0\n"
      "[cpg]\ns=abc\nC=0\nD=9\n"
      "[PQR]\nEXIF=2\nCalcLock=7\n"
      "[Main]\nActivePage=1\nLanguage=0\nSlim=0\nStayOnTop=0\nAutoResize=1\nWinX=40\nWinY=30\n");
  TfrmMain& w = Start();
  w.close();
  EXPECT_EQ(w.findChildren<TkvModulePanel*>().size(), 1);
  EXPECT_EQ(ReadIni().toStdString(),
            "[BRC]\nAudioStreams=-1\nAudioFormat=0\nAudioBitrate=9\nVideoBitrate=95000\nV-MAX=1\n"
            "Length=7200\nL-MAX=7200\nFPS=25\nFileSize=1000\nS-MAX=9999\nLockButton=0\n"
            "[cpg]\ns=4000\nC=1\nD=3\nI=3000\n"
            "[PQR]\nEXIF=1\nCalcLock=7\nForcePreview=0\nUnitDoc=1\nUnitPPI=1\nAllTypes=0\n"
            "[Main]\nActivePage=1\nLanguage=0\nSlim=0\nStayOnTop=0\nAutoResize=1\nWinX=40\n"
            "WinY=30\n");
}

// A panel made late starts from its section as read at start-up and writes
// what it holds into the section's own place.
TEST_F(TfrmMainTest, APanelOpenedInALaterRunKeepsItsSectionInPlace) {
  Start().close();
  main_.reset();
  // C=20 differs from the default 10, so the panel can only have it from the file.
  QByteArray stored = FirstRunFile(1).replace("C=10", "C=20");
  WriteIni(stored);

  TfrmMain& w = Start();
  w.SetPrefsMod(4);
  auto* chapters = w.Panel(4)->findChild<QLineEdit*>("nseChapters");
  EXPECT_EQ(chapters->text(), "20");
  // The old number is selected so that the typed digits replace it instead of being added to it.
  chapters->selectAll();
  QTest::keyClicks(chapters, "33");
  w.move(40, 30);
  w.close();
  // Only the page and C may differ from a first run's file; all other sections keep their text and
  // order.
  EXPECT_EQ(ReadIni().toStdString(), FirstRunFile(4).replace("C=10", "C=33").toStdString());
}

// The bitrate panel starts from its section the same way whether it is made
// at start-up or later in the run, and a panel never made writes what it
// would have held. Here the size its lock computes is above its maximum, so a
// correction computes the video back from the bound, truncated; the size that
// video gives, one megabyte short, is what every start shows.
TEST_F(TfrmMainTest, TheBitratePanelStartsOnceFromItsSectionWheneverItIsMade) {
  const QByteArray stored =
      "[BRC]\nAudioStreams=1\nAudioFormat=0\nAudioBitrate=9\nVideoBitrate=45000\nV-MAX=1\n"
      "Length=3600\nL-MAX=7200\nFPS=25\nFileSize=1024\nS-MAX=1024\nLockButton=3\n"
      "[Main]\nActivePage=%1\n";
  const std::string started =
      "[BRC]\nAudioStreams=1\nAudioFormat=0\nAudioBitrate=9\nVideoBitrate=19005\nV-MAX=1\n"
      "Length=3600\nL-MAX=7200\nFPS=25\nFileSize=1023\nS-MAX=1024\nLockButton=3\n";
  struct Case {
    const char* what;
    int firstPage;
    int shownLater;  // 0: none
  };
  for (const Case& c : {Case{"never made", 1, 0}, Case{"made at start-up", 2, 0},
                        Case{"made later in the run", 1, 2}}) {
    SCOPED_TRACE(c.what);
    WriteIni(QString::fromLatin1(stored).arg(c.firstPage).toLatin1());
    TfrmMain& w = Start();
    if (c.shownLater) w.SetPrefsMod(c.shownLater);
    if (TkvModulePanel* panel = w.findChild<TfrmBRC*>()) {
      EXPECT_EQ(panel->findChild<QLineEdit*>("nseFileSize")->text(), "1,023");
    }
    w.close();
    main_.reset();
    EXPECT_EQ(ReadIni().left(ReadIni().indexOf("[", 1)).toStdString(), started);
  }
}

// A lock click or an option runs no correction, yet what it leaves on screen
// is what the next start shows: the section written at exit starts as it was.
TEST_F(TfrmMainTest, WhatALockClickOrAnOptionShowsIsWhatTheNextStartShows) {
  struct Case {
    const char* what;
    std::function<void(TfrmMain&)> steps;
    const char* shown;  // video, length, size
  };
  const auto lockSize = [](TfrmMain& w) {
    QTest::mouseClick(w.findChild<QPushButton*>("btnFileSize"), Qt::LeftButton);
  };
  const Case cases[] = {
      {"9 PCM streams, then the size locked",
       [&](TfrmMain& w) {
         QTest::keyClick(w.findChild<QComboBox*>("cbAudioStreams"), Qt::Key_End);
         QTest::keyClick(w.findChild<QComboBox*>("cbAudioFormat"), Qt::Key_Down);
         lockSize(w);
       },
       "0.0000 / 00:50:34 / 5,119"},
      {"the size locked, then a size maximum of 1024 MB",
       [&](TfrmMain& w) {
         lockSize(w);
         QMenu* options = w.PopupMenu()->actions()[0]->menu();
         options->findChild<QMenu*>("pmiBRCFileSize")->actions()[0]->trigger();  // 1024
       },
       "1.9005 / 01:00:00 / 1,023"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(IniPath());
    TfrmMain& w = Start();
    w.SetPrefsMod(2);
    w.show();
    c.steps(w);
    const auto shown = [this] {
      return QStringList{main_->findChild<QLineEdit*>("nseVideoBitrate")->text(),
                         main_->findChild<QTimeEdit*>("dtpLength")->time().toString("HH:mm:ss"),
                         main_->findChild<QLineEdit*>("nseFileSize")->text()}
          .join(" / ")
          .toStdString();
    };
    EXPECT_EQ(shown(), c.shown);
    w.close();
    main_.reset();
    Start().SetPrefsMod(2);
    EXPECT_EQ(shown(), c.shown);
    main_.reset();
  }
}

TEST_F(TfrmMainTest, PicturePreviewIsMadeAtStartAndStaysHidden) {
  TfrmMain& w = Start();
  // Shown on purpose: a child widget would appear along with the main window, while the preview, a
  // window of its own, must stay hidden.
  w.show();
  TfrmPicView* preview = w.findChild<TfrmPicView*>("frmPicView");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(w.PicView(), preview);
  EXPECT_TRUE(preview->isWindow());
  EXPECT_FALSE(preview->isVisible());
}

}  // namespace
