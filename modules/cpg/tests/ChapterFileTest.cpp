// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/core/ChapterFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/core/Error.h"
#include "modules/cpg/core/ChapterList.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(ChapterFileBytes, EndsEveryLineWithCrLf) {
  EXPECT_EQ(kv::ChapterFileBytes(kv::ChapterTimeCodes(kv::GenerateChapterPoints(4000, 3000, 3, 3))),
            "00:00:00.000\r\n00:00:04.000\r\n00:00:07.000\r\n");
  EXPECT_EQ(kv::ChapterFileBytes({"00:00:00"}), "00:00:00\r\n");
}

TEST(ChapterFileBytes, EmptyListGivesNoBytes) {
  EXPECT_EQ(kv::ChapterFileBytes({}), "");
}

TEST(WriteChapterFile, WritesTheBytesOrNamesTheFileAndTheReason) {
  const kv::test::TempFolder folder("kv-cpg");
  const std::filesystem::path& dir = folder.Dir();
  const std::string file = folder.Path("KVN-CPG.txt");
  kv::WriteChapterFile(file, "00:00:00\r\n");
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "00:00:00\r\n");
  try {
    kv::WriteChapterFile(dir.string(), "x");
    ADD_FAILURE() << "a folder was written";
  } catch (const kv::Error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + dir.string() + "\". Is a directory");
  }
}

}  // namespace
