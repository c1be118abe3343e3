// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/PeVersionResource.h"

#include <gtest/gtest.h>

#include "common/core/version/tests/TestFiles.h"

namespace kv::version {
namespace {

using test::ByteVector;
using test::PeFile;

// Feeds whole PE images to ReadPeVersionResource through a MemorySource: intact ones, which must
// give back the block byte for byte, and ones with a signature, header or resource field
// overwritten. The images come from BuildPeFile, whose recorded offsets tell the tests where to
// write. The exact-size copy has to outlive the read, since the source works on a view of it.
std::optional<std::vector<std::uint8_t>> ReadFrom(const ByteVector& file) {
  const test::ExactBuffer exact(file);
  MemorySource source(exact.View());
  return ReadPeVersionResource(source);
}

TEST(PeVersionResource, FindsTheVersionResourceOfPe32AndPe32Plus) {
  const ByteVector block = test::SampleBlock();
  for (const bool pe32Plus : {false, true}) {
    SCOPED_TRACE(pe32Plus ? "PE32+" : "PE32");
    const auto found = ReadFrom(test::BuildPeFile(block, pe32Plus).bytes);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, block);
  }
}

TEST(PeVersionResource, NoFileOfAnotherKind) {
  EXPECT_FALSE(ReadFrom({}));
  EXPECT_FALSE(ReadFrom({'M', 'Z'}));
  ByteVector notPe = test::BuildPeFile(test::SampleBlock()).bytes;
  notPe[0x40] = 'N';  // "NE" header of a 16-bit program
  EXPECT_FALSE(ReadFrom(notPe));
}

// One overwritten field. The member pointer picks an offset recorded in PeFile, so typeEntryAt
// with add 4 writes at 0x214, the second half of the entry. as16 keeps a two-byte field from
// spilling into the field behind it.
struct Corruption {
  const char* what;
  std::size_t PeFile::*field;
  std::size_t add;  // added to the field's offset
  std::uint32_t value;
  bool as16 = false;
};

// Every broken link between the headers and the block leaves no resource,
// and reads nothing outside the file.
TEST(PeVersionResource, BrokenOffsetsAndSizesLeaveNoResource) {
  // The high bit marks an entry that leads to a directory. The other bits are an offset from the
  // start of the resource section, where 0 is the root and 0x18 the name directory.
  constexpr std::uint32_t kSubdir = 0x80000000;
  const Corruption rows[] = {
      {"no RT_VERSION type", &PeFile::typeEntryAt, 0, 3},
      {"version resource not named 1", &PeFile::nameEntryAt, 0, 2},
      {"type entry leads back to the root", &PeFile::typeEntryAt, 4, kSubdir | 0},
      {"name entry leads to itself", &PeFile::nameEntryAt, 4, kSubdir | 0x18},
      {"language entry is a directory leading to the root", &PeFile::languageEntryAt, 4, kSubdir | 0},
      {"type entry is data, not a directory", &PeFile::typeEntryAt, 4, 0x18},
      {"directory past the section", &PeFile::typeEntryAt, 4, kSubdir | 0x7FFFFFF0},
      {"data entry past the section", &PeFile::languageEntryAt, 4, 0x7FFFFFF0},
      {"entry count past the section", &PeFile::rootDirectoryAt, 14, 0xFFFF, true},
      {"data size 0", &PeFile::dataEntryAt, 4, 0},
      {"data RVA in no section", &PeFile::dataEntryAt, 0, 0x50000},
      {"data RVA before the section", &PeFile::dataEntryAt, 0, 0x0FFF},
      {"resource RVA in no section", &PeFile::resourceRvaAt, 0, 0x9000},
      {"resource RVA 0", &PeFile::resourceRvaAt, 0, 0},
      {"section data past the file", &PeFile::rawPointerAt, 0, 0xFFFFFF00},
      {"section size 0", &PeFile::rawSizeAt, 0, 0},
      {"no sections", &PeFile::sectionCountAt, 0, 0, true},
      {"section table past the file", &PeFile::sectionCountAt, 0, 0xFFFF, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Built anew for each row, so exactly one link is broken at a time.
    PeFile pe = test::BuildPeFile(test::SampleBlock());
    const std::size_t at = pe.*row.field + row.add;
    if (row.as16) test::PutU16(pe.bytes, at, static_cast<std::uint16_t>(row.value));
    else test::PutU32(pe.bytes, at, row.value);
    EXPECT_FALSE(ReadFrom(pe.bytes));
  }
}

TEST(PeVersionResource, HeaderOffsetOutsideTheFileLeavesNoResource) {
  // Near the 32-bit limit, adding a header size can wrap: 0xFFFFFFF0 + 24 is 8 in 32 bits, back
  // inside the file. 0x10000 simply lies past the end.
  for (const std::uint32_t peOffset : {0xFFFFFFF0u, 0x7FFFFFFFu, 0x10000u}) {
    ByteVector file = test::BuildPeFile(test::SampleBlock()).bytes;
    test::PutU32(file, 0x3C, peOffset);
    EXPECT_FALSE(ReadFrom(file));
  }
}

TEST(PeVersionResource, DataSizeBeyondTheSectionIsCutAtTheSectionEnd) {
  PeFile pe = test::BuildPeFile(test::SampleBlock());
  test::PutU32(pe.bytes, pe.dataEntryAt + 4, 0x00FFFFFF);
  const auto found = ReadFrom(pe.bytes);
  ASSERT_TRUE(found);
  // The section's data starts at 0x200 and the block 0x58 into it, so this is what remains up to
  // the end of the file, zero padding included.
  EXPECT_EQ(found->size(), pe.bytes.size() - 0x200 - 0x58);
}

}  // namespace
}  // namespace kv::version
