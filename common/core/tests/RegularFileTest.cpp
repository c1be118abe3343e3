// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class RegularFileTest : public testing::Test {
 protected:
  const kv::test::TempFolder folder_{"kv-regular"};
  const fs::path dir_ = folder_.Dir();
};

TEST_F(RegularFileTest, ARegularFileOrALinkToOneOpensForReading) {
  std::ofstream(dir_ / "file", std::ios::binary) << "12345";
  fs::create_symlink(dir_ / "file", dir_ / "link");
  for (const char* name : {"file", "link"}) {
    SCOPED_TRACE(name);
    const kv::RegularFile file((dir_ / name).string());
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), 5u);
    EXPECT_FALSE(file.Missing());
    EXPECT_EQ(file.Reason(), "");
    char bytes[8] = {};
    EXPECT_EQ(::read(file.Descriptor(), bytes, sizeof bytes), 5);
    EXPECT_STREQ(bytes, "12345");
    EXPECT_EQ(::fcntl(file.Descriptor(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  }
}

// Nothing else is opened, and nothing makes the open wait: a FIFO without a
// writer would block an ordinary open for good.
TEST_F(RegularFileTest, AnythingElseIsRefusedAtOnceWithItsReason) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir_ / "folder");
  std::ofstream(dir_ / "file") << "x";
  fs::create_symlink(dir_ / "missing", dir_ / "dangling");
  struct Case {
    const char* name;
    fs::path path;
    bool missing;
    const char* reason;
  };
  const Case cases[] = {
      {"a FIFO", dir_ / "fifo", false, "Not a regular file"},
      {"a device", "/dev/null", false, "Not a regular file"},
      {"a folder", dir_ / "folder", false, "Is a directory"},
      {"nothing", dir_ / "missing", true, "No such file or directory"},
      {"a link to nothing", dir_ / "dangling", true, "No such file or directory"},
      {"a file taken for a folder", dir_ / "file" / "x", true, "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    const kv::RegularFile file(c.path.string());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Descriptor(), -1);
    EXPECT_EQ(file.Missing(), c.missing);
    EXPECT_EQ(file.Reason(), c.reason);
  }
}

}  // namespace
