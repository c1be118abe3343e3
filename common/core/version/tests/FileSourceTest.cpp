// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/core/version/ByteSource.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class FileSourceTest : public testing::Test {
 protected:
  kv::test::TempFolder folder_{"kv-file-source"};
  const fs::path& dir_ = folder_.Dir();
};

TEST_F(FileSourceTest, OnlyARegularFileOrALinkToOneHasBytes) {
  std::ofstream(dir_ / "file", std::ios::binary) << "12345";
  fs::create_symlink(dir_ / "file", dir_ / "link");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  struct Case {
    const char* name;
    std::uint64_t size;
  };
  const Case cases[] = {{"file", 5}, {"link", 5}, {"fifo", 0}, {"folder", 0}, {"gone", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kv::version::FileSource source((dir_ / c.name).string());
    EXPECT_EQ(source.Size(), c.size);
    const auto bytes = source.Read(1, 4);
    EXPECT_EQ(bytes.has_value(), c.size == 5);
    if (bytes) {
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "2345");
    }
  }
}

// A name looked at and then opened can be a pipe by the time it is opened,
// and opening a pipe without a writer waits for good. The reader runs in a
// child, which the test ends if it is held up.
TEST_F(FileSourceTest, ANameSwappedBetweenAFileAndAPipeNeverHoldsTheReaderUp) {
  const std::string path = (dir_ / "swapped").string();
  const std::string fifo = (dir_ / "fifo").string();
  const std::string file = (dir_ / "file").string();
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    for (int i = 0; i < 20000; ++i) {
      kv::version::FileSource source(path);
      if (source.Size() == 0) continue;
      const auto bytes = source.Read(0, source.Size());
      if (source.Size() != 4 || !bytes || std::memcmp(bytes->data(), "file", 4) != 0) ::_exit(2);
    }
    ::_exit(0);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = 0;
  pid_t ended = 0;
  while (ended == 0 && std::chrono::steady_clock::now() < deadline) {
    ::mkfifo(fifo.c_str(), 0600);
    ::rename(fifo.c_str(), path.c_str());
    std::ofstream(file, std::ios::binary) << "file";
    ::rename(file.c_str(), path.c_str());
    ended = ::waitpid(reader, &status, WNOHANG);
  }
  if (ended == 0) {
    ::kill(reader, SIGKILL);
    ::waitpid(reader, &status, 0);
    FAIL() << "the reader waited on a pipe";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
