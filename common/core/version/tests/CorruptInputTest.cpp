// SPDX-License-Identifier: GPL-3.0-or-later
// Truncated and randomly damaged inputs: every reader must return without
// reading outside its buffer (run under AddressSanitizer) and without hanging.

#include <gtest/gtest.h>

#include <random>

#include "common/core/version/ElfSection.h"
#include "common/core/version/PeVersionResource.h"
#include "common/core/version/VersionBlock.h"
#include "common/core/version/tests/TestFiles.h"

namespace kv::version {
namespace {

using test::ByteVector;
using test::ExactBuffer;

TFileVersionInfo ReadBlock(Bytes bytes) {
  const ExactBuffer exact(bytes);
  TFileVersionInfo info;
  ReadVersionBlock(exact.View(), info);
  return info;
}

// A whole file through both file readers, then its block through the parser.
TFileVersionInfo ReadWholeFile(Bytes bytes) {
  const ExactBuffer exact(bytes);
  MemorySource source(exact.View());
  auto block = ReadPeVersionResource(source);
  if (!block) block = ReadElfSection(source, kVersionSectionName, kMaxBlockSize);
  TFileVersionInfo info;
  if (block) info = ReadBlock(*block);
  return info;
}

TEST(CorruptInput, ABlockCutAtAnyLengthYieldsNothing) {
  const ByteVector block = test::SampleBlock();
  for (std::size_t length = 0; length < block.size(); ++length) {
    const auto info = ReadBlock(Bytes(block).first(length));
    ASSERT_EQ(info.ProductName, "") << length;
    ASSERT_EQ(info.FileTypeText, "") << length;
  }
  EXPECT_EQ(ReadBlock(block).ProductName, "ProductName text");
}

TEST(CorruptInput, FilesCutAtAnyLengthAreReadSafely) {
  const ByteVector block = test::SampleBlock();
  const ByteVector files[] = {test::BuildPeFile(block, true).bytes, test::BuildPeFile(block, false).bytes,
                              test::BuildElfFile(block, true).bytes, test::BuildElfFile(block, false, true).bytes};
  for (const auto& file : files) {
    for (std::size_t length = 0; length < file.size(); ++length) ReadWholeFile(Bytes(file).first(length));
    EXPECT_EQ(ReadWholeFile(file).ProductName, "ProductName text");
  }
}

// Flips a few random bytes many times over; the seed is fixed so a finding
// can be replayed.
void FlipBytesRepeatedly(const ByteVector& original, TFileVersionInfo (*read)(Bytes)) {
  std::mt19937 random(20261215);
  for (int round = 0; round < 2000; ++round) {
    ByteVector damaged = original;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) {
      damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    }
    read(damaged);
  }
}

TEST(CorruptInput, RandomlyDamagedBlocksAreReadSafely) {
  FlipBytesRepeatedly(test::SampleBlock(), ReadBlock);
}

TEST(CorruptInput, RandomlyDamagedPeFilesAreReadSafely) {
  for (const bool pe32Plus : {false, true}) {
    FlipBytesRepeatedly(test::BuildPeFile(test::SampleBlock(), pe32Plus).bytes, ReadWholeFile);
  }
}

TEST(CorruptInput, RandomlyDamagedElfFilesAreReadSafely) {
  for (const bool is64 : {false, true}) {
    FlipBytesRepeatedly(test::BuildElfFile(test::SampleBlock(), is64).bytes, ReadWholeFile);
  }
}

}  // namespace
}  // namespace kv::version
