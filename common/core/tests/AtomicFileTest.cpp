// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public testing::Test {
 protected:
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  const kv::test::TempFolder folder_{"kv-atomic"};
  const fs::path dir_ = folder_.Dir();
  const std::string path_ = folder_.Path("chapters.txt");
};

TEST_F(AtomicFileTest, CreatesANewFileWithExactlyTheBytes) {
  const std::string bytes("00:00:00\r\n\0binary\r\n", 19);
  EXPECT_EQ(kv::ReplaceFileContents(path_, bytes), std::nullopt);
  EXPECT_EQ(folder_.Read("chapters.txt"), bytes);
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(AtomicFileTest, ReplacesALongerFileWholeAndKeepsItsPermissions) {
  folder_.Write("chapters.txt", std::string(10000, 'x'));
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(kv::ReplaceFileContents(path_, "short"), std::nullopt);
  EXPECT_EQ(folder_.Read("chapters.txt"), "short");
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(kv::ReplaceFileContents(path_, ""), std::nullopt);
  EXPECT_EQ(folder_.Read("chapters.txt"), "");
}

TEST_F(AtomicFileTest, ASymbolicLinkStaysAndItsTargetIsReplaced) {
  const fs::path target = dir_ / "real.txt";
  folder_.Write("real.txt", "old");
  fs::create_symlink(target, path_);
  EXPECT_EQ(kv::ReplaceFileContents(path_, "new"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(folder_.Read("real.txt"), "new");
  EXPECT_EQ(EntriesInFolder(), 2u);
}

TEST_F(AtomicFileTest, RefusalsGiveTheReasonAndLeaveEverythingAsItWas) {
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  };
  fs::create_directory(dir_ / "folder");
  folder_.Write("readonly.txt", "kept");
  // No write bit at all: refused even for a user who could override it.
  fs::permissions(dir_ / "readonly.txt", fs::perms::owner_read | fs::perms::group_read);
  fs::create_symlink(dir_ / "missing" / "x.txt", dir_ / "dangling");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  fs::create_symlink(dir_ / "fifo", dir_ / "link-to-fifo");
  const Case cases[] = {
      {"a folder", (dir_ / "folder").string(), "Is a directory"},
      {"a FIFO", (dir_ / "fifo").string(), "Not a regular file"},
      {"a link to a FIFO", (dir_ / "link-to-fifo").string(), "Not a regular file"},
      {"a read-only file", (dir_ / "readonly.txt").string(), "Permission denied"},
      {"a missing folder", (dir_ / "missing" / "x.txt").string(), "No such file or directory"},
      {"a link to nowhere", (dir_ / "dangling").string(), "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kv::ReplaceFileContents(c.path, "new"), std::optional<std::string>(c.reason));
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  EXPECT_EQ(folder_.Read("readonly.txt"), "kept");
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link-to-fifo"));
  EXPECT_EQ(EntriesInFolder(), 5u);  // no temporary file left behind
}

}  // namespace
