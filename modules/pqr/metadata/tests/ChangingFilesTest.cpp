// SPDX-License-Identifier: GPL-3.0-or-later
// Files that shrink while they are read, and big raw files read without a
// copy of them: the TIFF-based readers parse from a map of the whole file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "modules/pqr/metadata/GuardedMapping.h"
#include "modules/pqr/metadata/MetadataDecoder.h"
#include "modules/pqr/metadata/PictureMetadataReader.h"
#include "modules/pqr/metadata/RegularFileSource.h"
#include "modules/pqr/metadata/samples/SampleJpeg.h"
#include "tests/support/TempFolder.h"

namespace {

using kv::test::TempFolder;

constexpr std::uint64_t kMB = 1024 * 1024;

// A field of /proc/self/status in kilobytes ("VmHWM", "VmRSS"); 0 when absent.
std::uint64_t StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1));
  return 0;
}

// Starts the peak resident memory again from what is resident now.
bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear.flush());
}

std::uint64_t PeakGrowthMB(std::uint64_t residentBeforeKB) {
  const std::uint64_t peak = StatusKilobytes("VmHWM");
  return peak > residentBeforeKB ? (peak - residentBeforeKB) / 1024 : 0;
}

TEST(GuardedMapping, ReadsZerosPastTheEndOfAFileThatShrankAndSaysItChanged) {
  TempFolder folder;
  kv::samples::Bytes bytes(64 * 1024);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i % 251 + 1);
  const std::string path = folder.Write("shrinking.bin", bytes);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    const kv::GuardedMapping mapping(fd, bytes.size());
    ASSERT_NE(mapping.Data(), nullptr);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), mapping.Data()));
    EXPECT_FALSE(mapping.Changed());

    ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
    // Read page by page from the end, so every page past the new end faults first.
    std::size_t zeros = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) zeros += mapping.Data()[i] == 0 ? 1 : 0;
    EXPECT_EQ(zeros, bytes.size() - 4096);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 4096, mapping.Data()));
    EXPECT_TRUE(mapping.Changed());
  }
  // A mapping made after one that changed starts unchanged.
  const kv::GuardedMapping again(fd, 4096);
  EXPECT_EQ(again.Data()[0], 1);
  EXPECT_FALSE(again.Changed());
  ::close(fd);
}

TEST(GuardedMapping, LeavesABusErrorOutsideItsMappingsToTheHandlerBefore) {
  TempFolder folder;
  const std::string path = folder.Write("plain.bin", kv::samples::Bytes(16 * 1024, 7));
  EXPECT_DEATH(
      {
        const int fd = ::open(path.c_str(), O_RDONLY);
        const kv::GuardedMapping guarded(fd, 16 * 1024);  // the handler is in place
        auto* plain = static_cast<volatile std::uint8_t*>(::mmap(nullptr, 16 * 1024, PROT_READ, MAP_PRIVATE, fd, 0));
        if (::truncate(path.c_str(), 0) == 0) std::fprintf(stderr, "%d\n", plain[8192]);
      },
      "");
}

// Made by the open, cut after it: the directories the reader then reads lay
// past the file's new end, in the map made of the file as it was opened.
TEST(ChangingFile, ARawFileCutBelowItsDirectoriesAfterOpeningIsReadToItsEndAndSaysItChanged) {
  TempFolder folder;
  const std::string path = folder.Path("cut.dng");
  for (const bool preview : {false, true}) {
    kv::samples::WriteSparseRaw(path, 40 * kMB);
    kv::RegularFileSource file(path);
    ASSERT_EQ(file.Problem(), "");
    ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
    if (preview) {
      const auto found = kv::LargestJpegPreview(file);
      EXPECT_TRUE(!found || found->empty()) << "no preview in zeros";
    } else {
      const kv::MetadataContents contents = kv::ReadMetadata(file);
      EXPECT_TRUE(contents.mainTags.empty());
    }
    EXPECT_TRUE(file.Changed()) << preview;
  }
}

TEST(ChangingFile, CutByAnotherThreadWhileItIsReadGivesItsMetadataOrSaysWhy) {
  TempFolder folder;
  const std::string path = folder.Path("shrinking.dng");
  std::mt19937 random(20240517);
  kv::PictureMetadataReader reader;
  int changed = 0;
  for (int round = 0; round < 200; ++round) {
    kv::samples::WriteSparseRaw(path, 32 * kMB);
    // The directories are read within a few tens of microseconds of the
    // start: the cut waits that long at most, started at once by a running thread.
    const auto delay = std::chrono::microseconds(random() % 150);
    const off_t cutTo = (round % 3 == 0) ? 0 : (round % 3 == 1) ? 4096 : static_cast<off_t>(16 * kMB);
    std::atomic<bool> go = false;
    std::thread cutter([&] {
      while (!go) std::this_thread::yield();
      for (const auto until = std::chrono::steady_clock::now() + delay; std::chrono::steady_clock::now() < until;) {
      }
      EXPECT_EQ(::truncate(path.c_str(), cutTo), 0);
    });
    go = true;
    if (round % 2 == 0) {
      reader.ProcessFile(path);
      if (reader.Problem().empty()) {
        EXPECT_EQ(reader.LookUpValue("Make"), "Kelvane") << round;
      } else {
        EXPECT_EQ(reader.Problem().rfind(path + " ", 0), 0u) << reader.Problem();
        changed += reader.Problem() == path + " changed while it was read" ? 1 : 0;
      }
    } else {
      kv::RegularFileSource file(path);
      const auto preview = kv::LargestJpegPreview(file);
      if (!file.Changed() && file.Problem().empty() && file.Size() == 32 * kMB) {
        ASSERT_TRUE(preview.has_value()) << round;
        EXPECT_EQ(*preview, kv::samples::TinyJpeg()) << round;
      }
      changed += file.Changed() ? 1 : 0;
    }
    cutter.join();
  }
  RecordProperty("ChangedWhileRead", changed);
}

TEST(BigRawFile, IsReadWithoutACopyOfItsBytes) {
  TempFolder folder;
  const std::string path = folder.Path("big.dng");
  kv::samples::WriteSparseRaw(path, 200 * kMB);
  if (!ResetPeakMemory()) GTEST_SKIP() << "the peak resident memory cannot be reset here";

  std::uint64_t before = StatusKilobytes("VmRSS");
  kv::PictureMetadataReader reader;
  reader.ProcessFile(path);
  EXPECT_EQ(reader.Problem(), "");
  EXPECT_EQ(reader.LookUpValue("Make"), "Kelvane");
  EXPECT_EQ(reader.StatedWidth(), 6000);
  EXPECT_EQ(reader.StatedHeight(), 4000);
  // Generous: a copy would take all 200 MB.
  EXPECT_LT(PeakGrowthMB(before), 50u);

  ASSERT_TRUE(ResetPeakMemory());
  before = StatusKilobytes("VmRSS");
  kv::RegularFileSource file(path);
  const auto preview = kv::LargestJpegPreview(file);
  ASSERT_TRUE(preview.has_value());
  EXPECT_EQ(*preview, kv::samples::TinyJpeg());
  // The stated size is read from the same map, as the window's picture does.
  EXPECT_EQ(kv::ReadMetadata(file, kv::MetadataDetail::Summary).statedWidth, 6000);
  EXPECT_LT(PeakGrowthMB(before), 50u);
  EXPECT_FALSE(file.Changed());
}

}  // namespace
