// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/core/ChapterSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "common/core/IniFile.h"
#include "tests/support/TempFolder.h"

namespace {

class ChapterSettingsTest : public testing::Test {
 protected:
  kv::IniFile File(const std::string& text) const {
    folder_.Write("kelvane.ini", text);
    return kv::IniFile(Path());
  }
  std::string Path() const { return folder_.Path("kelvane.ini"); }

  const kv::test::TempFolder folder_{"kv-cpg-settings"};
};

TEST_F(ChapterSettingsTest, StoredValuesAreBroughtIntoTheirRanges) {
  struct Case {
    const char* section;
    std::array<int, 4> read;  // Begin at, Interval, Chapters, Decimals
  };
  // Empty text and text that is no number give the fallback, a number outside the range goes to
  // the nearer end, and 0x14 is read as 20. Section and key match in either letter case.
  const Case cases[] = {
      {"", {4000, 3000, 10, 3}},
      {"[CPG]\nS=0\nI=30000\nC=97\nD=0\n", {0, 30000, 97, 0}},
      {"[CPG]\nS=-1\nI=30001\nC=0\nD=9\n", {0, 30000, 1, 3}},
      {"[cpg]\ns=abc\ni=\nc=0x14\n", {4000, 3000, 20, 3}},
      {"[CPG]\nS=-2147483648\nI=2147483647\n", {0, 30000, 10, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    EXPECT_EQ(kv::ReadChapterSettings(File(c.section)).values, c.read);
  }
}

TEST_F(ChapterSettingsTest, WrittenInTheOrderOfTheKeys) {
  kv::IniFile file = File("");
  kv::WriteChapterSettings(file, kv::ChapterSettings{{1, 2, 3, 0}});
  file.Save();
  EXPECT_EQ(folder_.Read("kelvane.ini"), "[CPG]\nS=1\nI=2\nC=3\nD=0\n");
}

}  // namespace
