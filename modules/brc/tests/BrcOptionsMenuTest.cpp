// SPDX-License-Identifier: GPL-3.0-or-later
// The "Options - BRC" sub-menu as the main window's pop-up menu holds it:
// made before the panel, handed to the panel before its InitModule runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <memory>

#include "common/core/IniFile.h"
#include "modules/brc/TfrmBRC.h"

namespace {

class BrcOptionsMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<QWidget>();
    host_->setProperty("PrefsSlim", false);
    entry_ = TfrmBRC::MakeMenuEntry(&popup_);
    popup_.addAction(entry_);
    panel_ = new TfrmBRC(host_.get());
    panel_->UseMenuEntry(entry_);
    panel_->InitModule(kv::ReadBitrateSettings(settings_));
  }
  void TearDown() override { panel_->CloseModule(); }

  QMenu* Sub(const char* name) const {
    auto* sub = entry_->menu()->findChild<QMenu*>(QString::fromLatin1(name));
    EXPECT_NE(sub, nullptr) << name;
    return sub;
  }
  QAction* Item(const char* sub, const char* caption) const {
    for (QAction* item : Sub(sub)->actions())
      if (item->text() == QLatin1String(caption)) return item;
    ADD_FAILURE() << "no item " << caption << " in " << sub;
    return nullptr;
  }
  QString Checked(const char* sub) const {
    QString captions;
    for (QAction* item : Sub(sub)->actions())
      if (item->isChecked()) captions += item->text();
    return captions;
  }

  QTemporaryDir dir_;
  kv::IniFile settings_{dir_.filePath("kelvane.ini").toStdString()};
  QMenu popup_;
  std::unique_ptr<QWidget> host_;
  QAction* entry_ = nullptr;
  TfrmBRC* panel_ = nullptr;
};

TEST_F(BrcOptionsMenuTest, TheEntryIsTheOptionsSubMenuWithItsFourRadioGroups) {
  EXPECT_EQ(entry_->text(), "Options - BRC");
  EXPECT_EQ(entry_->menu()->objectName(), "pmiBRC");
  QStringList titles;
  for (QAction* a : entry_->menu()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"Video", "Length", "Frames/s", "File Size"}));
  // Started from no section: the defaults are marked.
  EXPECT_EQ(Checked("pmiBRCVideo"), "0.0000 - 9.9999");
  EXPECT_EQ(Checked("pmiBRCLength"), "2");
  EXPECT_EQ(Checked("pmiBRCFPS"), "25");
  EXPECT_EQ(Checked("pmiBRCFileSize"), "5120");
}

// A click hands the item's value to its option (hours as seconds for the
// length) and leaves that item alone marked in its group.
TEST_F(BrcOptionsMenuTest, EveryItemSetsItsOptionAndTakesTheMark) {
  struct Case {
    const char* sub;
    const char* caption;
    const char* property;
    int value;
  };
  const Case cases[] = {
      {"pmiBRCVideo", "1.5000 - 9.0000", "PrefsVideoMax", 2},
      {"pmiBRCVideo", "0.0000 - 9.9999", "PrefsVideoMax", 1},
      {"pmiBRCLength", "9", "PrefsLengthMax", 32400},
      {"pmiBRCLength", "1", "PrefsLengthMax", 3600},
      {"pmiBRCLength", "3", "PrefsLengthMax", 10800},
      {"pmiBRCFPS", "15", "PrefsFPS", 15},
      {"pmiBRCFPS", "30", "PrefsFPS", 30},
      {"pmiBRCFileSize", "9216", "PrefsFileSize", 9216},
      {"pmiBRCFileSize", "1024", "PrefsFileSize", 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sub << " " << c.caption);
    Item(c.sub, c.caption)->trigger();
    EXPECT_EQ(panel_->property(c.property).toInt(), c.value);
    EXPECT_EQ(Checked(c.sub), c.caption);
  }
}

// An option set other than by the menu moves the mark too; a value the menu
// does not offer leaves the mark where it was.
TEST_F(BrcOptionsMenuTest, TheMarksFollowTheOptionsHoweverTheyAreSet) {
  struct Step {
    const char* property;
    int value;
    const char* sub;
    const char* checked;
  };
  const Step steps[] = {
      {"PrefsFPS", 29, "pmiBRCFPS", "29"},
      {"PrefsLengthMax", 32400, "pmiBRCLength", "9"},
      {"PrefsLengthMax", 5000, "pmiBRCLength", "9"},
      {"PrefsVideoMax", 2, "pmiBRCVideo", "1.5000 - 9.0000"},
      {"PrefsFileSize", 3072, "pmiBRCFileSize", "3072"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.property << " " << s.value);
    panel_->setProperty(s.property, s.value);
    EXPECT_EQ(panel_->property(s.property).toInt(), s.value);
    EXPECT_EQ(Checked(s.sub), s.checked);
  }
}

}  // namespace
