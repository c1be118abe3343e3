// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainSettings.h"

#include <gtest/gtest.h>

#include "common/core/IniFile.h"
#include "tests/support/SettingsFileFolder.h"

namespace {

class MainSettingsTest : public testing::Test, protected kv::test::SettingsFileFolder {};

TEST_F(MainSettingsTest, StoredValuesAreReadUncheckedAndMissingOnesGiveTheFirstRunDefaults) {
  struct Case {
    const char* text;
    kv::MainSettings read;
  };
  const Case cases[] = {
      {"", {true, 1, 0, false, false, {}, {}}},
      {"[Main]\nActivePage=0x3\nSlim=2\nLanguage=7\nAutoResize=0\nStayOnTop=1\nWinX=-5000\nWinY=40\n",
       {false, 3, 7, true, true, -5000, 40}},
      {"[main]\nactivepage=abc\nwiny=0x10\n", {true, 1, 0, false, false, {}, 16}},
      {"[Main]\nActivePage=-3\nWinX=12\nWinY=\n", {true, -3, 0, false, false, 12, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Put(c.text);
    EXPECT_EQ(kv::ReadMainSettings(kv::IniFile(path_)), c.read);
  }
}

TEST_F(MainSettingsTest, TheSectionIsWrittenInItsOrder) {
  kv::IniFile file(path_);
  kv::WriteMainSettings(file, {false, 4, 7, true, false, -20, 30});
  file.Save();
  EXPECT_EQ(Content(), "[Main]\nActivePage=4\nLanguage=7\nSlim=1\nStayOnTop=0\nAutoResize=0\nWinX=-20\nWinY=30\n");
}

TEST_F(MainSettingsTest, WithoutAPlaceTheStoredOneStaysAsWritten) {
  Put("[Main]\nWinX=0x0000000064\nWinY= 40\n");
  kv::IniFile file(path_);
  kv::WriteMainSettings(file, {});
  file.Save();
  EXPECT_EQ(Content(),
            "[Main]\nWinX=0x0000000064\nWinY= 40\nActivePage=1\nLanguage=0\nSlim=0\nStayOnTop=0\nAutoResize=1\n");
}

}  // namespace
