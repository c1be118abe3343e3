// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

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

// What was refused is named by the opened descriptor's type: a link counts
// as what it leads to.
TEST_F(RegularFileTest, ARefusalTellsTheTypeOfWhatWasFound) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir_ / "folder");
  std::ofstream(dir_ / "file") << "x";
  fs::create_symlink(dir_ / "fifo", dir_ / "link-to-fifo");
  fs::create_symlink(dir_ / "file", dir_ / "link-to-file");
  struct Case {
    const char* name;
    fs::path path;
    mode_t type;
  };
  const Case cases[] = {
      {"a FIFO", dir_ / "fifo", S_IFIFO},     {"a link to a FIFO", dir_ / "link-to-fifo", S_IFIFO},
      {"a folder", dir_ / "folder", S_IFDIR}, {"a device", "/dev/null", S_IFCHR},
      {"a file", dir_ / "file", 0},           {"a link to a file", dir_ / "link-to-file", 0},
      {"nothing", dir_ / "missing", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kv::RegularFile file(c.path.string());
    EXPECT_EQ(file.RefusedType(), c.type);
    EXPECT_EQ(file.IsOpen(), c.type == 0 && c.path != dir_ / "missing");
  }
}

// The descriptor holds the file it opened: one removed since reads on, one
// cut short since reads short.
TEST_F(RegularFileTest, ReadsTheFileItOpenedWholeOrNotAtAll) {
  std::ofstream(dir_ / "file", std::ios::binary) << "0123456789";
  const kv::RegularFile file((dir_ / "file").string());
  ASSERT_TRUE(file.IsOpen());
  fs::remove(dir_ / "file");
  struct Case {
    std::uint64_t offset;
    std::size_t length;
    bool read;
  };
  const Case cases[] = {{0, 10, true}, {4, 3, true}, {10, 0, true}, {8, 3, false}, {11, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    std::vector<std::uint8_t> bytes(c.length);
    EXPECT_EQ(file.ReadAt(c.offset, bytes), c.read);
    if (c.read) {
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("0123456789").substr(c.offset, c.length));
    }
  }
  std::ofstream(dir_ / "short", std::ios::binary) << "0123456789";
  const kv::RegularFile cut((dir_ / "short").string());
  fs::resize_file(dir_ / "short", 5);
  std::vector<std::uint8_t> bytes(3);
  EXPECT_EQ(cut.Size(), 10u);
  EXPECT_FALSE(cut.ReadAt(4, bytes));
  EXPECT_TRUE(cut.ReadAt(2, bytes));
}

TEST_F(RegularFileTest, ReleaseHandsTheOpenDescriptorOver) {
  std::ofstream(dir_ / "file", std::ios::binary) << "abc";
  int fd = -1;
  {
    kv::RegularFile file((dir_ / "file").string());
    fd = file.Release();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Release(), -1);
  }
  ASSERT_GE(fd, 0);
  char bytes[4] = {};
  EXPECT_EQ(::read(fd, bytes, sizeof bytes), 3);  // still open once the object is gone
  EXPECT_STREQ(bytes, "abc");
  ::close(fd);
}

}  // namespace
