// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/bbc/core/FileSizes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/core/Error.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class FileSizesTest : public testing::Test {
 protected:
  std::string File(const std::string& name, std::size_t bytes) { return folder_.Write(name, std::string(bytes, 'x')); }
  const kv::test::TempFolder folder_{"kv-sizes"};
  const fs::path dir_ = folder_.Dir();
};

TEST_F(FileSizesTest, AddsSizesInOrder) {
  EXPECT_EQ(kv::SumFileSizes({File("a", 2048), File("b", 1024), File("empty", 0)}), 3072u);
  EXPECT_EQ(kv::SumFileSizes({}), 0u);
}

TEST_F(FileSizesTest, FirstUnopenableItemStopsWithItsReason) {
  struct Case {
    std::string path;
    std::string reason;
  };
  const std::string pipe = (dir_ / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const Case cases[] = {
      {dir_.string(), "Is a directory"},
      {(dir_ / "gone").string(), "No such file or directory"},
      {pipe, "Not a regular file"},  // never blocks waiting for a writer
      {"/dev/null", "Not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      kv::SumFileSizes({File("a", 10), c.path});
      ADD_FAILURE() << "expected an error";
    } catch (const kv::Error& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + c.path + "\". " + c.reason);
    }
  }
}

TEST_F(FileSizesTest, LongNamesAreKeptWhole) {
  fs::path deep = dir_;
  // Each folder name stays below the usual 255-byte limit for one component; only the whole path
  // grows past it.
  for (int i = 0; i < 3; ++i) deep /= std::string(200, static_cast<char>('a' + i));
  fs::create_directories(deep);
  std::ofstream((deep / "f").string()) << "12345";
  ASSERT_GT((deep / "f").string().size(), 254u);
  EXPECT_EQ(kv::SumFileSizes({(deep / "f").string()}), 5u);
}

}  // namespace
