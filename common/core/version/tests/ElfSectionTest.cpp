// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/ElfSection.h"

#include <gtest/gtest.h>

#include "common/core/version/tests/TestFiles.h"

namespace kv::version {
namespace {

using test::ByteVector;
using test::ElfFile;

// Exercises ReadElfSection on small ELF files built in memory, some intact and some with a single
// field damaged. The cases go through ReadFrom, which presents the bytes as a MemorySource and
// asks for the version section. An empty optional means that no usable section was found, which is
// what the damaged files must give.
std::optional<std::vector<std::uint8_t>> ReadFrom(const ByteVector& file, std::uint64_t maxSize = 0xFFFF) {
  const test::ExactBuffer exact(file);
  MemorySource source(exact.View());
  return ReadElfSection(source, kVersionSectionName, maxSize);
}

const ByteVector kData{1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(ElfSection, FindsTheSectionInEveryClassAndByteOrder) {
  for (const bool is64 : {false, true}) {
    for (const bool bigEndian : {false, true}) {
      SCOPED_TRACE(testing::Message() << (is64 ? "64" : "32") << (bigEndian ? " big" : " little"));
      const auto found = ReadFrom(test::BuildElfFile(kData, is64, bigEndian).bytes);
      ASSERT_TRUE(found);
      EXPECT_EQ(*found, kData);
    }
  }
}

// One name is a character longer than .kv_version and one a character shorter, so a prefix match
// in either direction would fail here.
TEST(ElfSection, NamesMustMatchWhole) {
  EXPECT_FALSE(ReadFrom(test::BuildElfFile(kData, true, false, ".kv_versions").bytes));
  EXPECT_FALSE(ReadFrom(test::BuildElfFile(kData, true, false, ".kv_versio").bytes));
  EXPECT_FALSE(ReadFrom(test::BuildElfFile(kData, true, false, ".data").bytes));
}

// A limit below the section's size shortens the result instead of refusing it: 4 of the nine bytes
// come back.
TEST(ElfSection, ReadsNoMoreThanAsked) {
  const auto found = ReadFrom(test::BuildElfFile(kData).bytes, 4);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, (ByteVector{1, 2, 3, 4}));
}

TEST(ElfSection, NoFileOfAnotherKind) {
  EXPECT_FALSE(ReadFrom({}));
  EXPECT_FALSE(ReadFrom({0x7F, 'E', 'L', 'F'}));
  ByteVector badClass = test::BuildElfFile(kData).bytes;
  // Byte 4 of an ELF file is its class, for which only 1 (32-bit) and 2 (64-bit) name a real
  // format.
  badClass[4] = 3;
  EXPECT_FALSE(ReadFrom(badClass));
}

struct Corruption {
  const char* what;
  // Selects the ElfFile member that holds the byte position to patch, not the value stored there.
  std::size_t ElfFile::*field;
  std::uint64_t value;
  int width;
};

TEST(ElfSection, BrokenHeadersLeaveNoSection) {
  const Corruption rows[] = {
      {"section table past the file", &ElfFile::shoffAt, 0xFFFFFFFFFFFFFF00, 8},
      {"more sections than the file holds", &ElfFile::shnumAt, 0xFFFF, 2},
      {"no sections", &ElfFile::shnumAt, 0, 2},
      {"name table index out of range", &ElfFile::shstrndxAt, 3, 2},
      {"section header size too small", &ElfFile::shentsizeAt, 8, 2},
      {"name offset past the name table", &ElfFile::sectionNameAt, 0xFFFFFFF0, 4},
      {"name runs past the name table end", &ElfFile::sectionNameAt, 23, 4},
      {"section data past the file", &ElfFile::sectionOffsetAt, 0xFFFFFFFFFFFFFF00, 8},
      {"section size past the file", &ElfFile::sectionSizeAt, 0x100000, 8},
      {"section without file data", &ElfFile::sectionTypeAt, 8, 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Built anew for each row, so the damage of one row does not carry over to the next.
    ElfFile elf = test::BuildElfFile(kData);
    const std::size_t at = elf.*row.field;
    if (row.width == 2) test::PutU16(elf.bytes, at, static_cast<std::uint16_t>(row.value));
    else if (row.width == 4) test::PutU32(elf.bytes, at, static_cast<std::uint32_t>(row.value));
    else test::PutU64(elf.bytes, at, row.value);
    // The limit equals the oversized section size in the table, so the limit itself does not
    // shorten that value.
    EXPECT_FALSE(ReadFrom(elf.bytes, 0x100000));
  }
}

}  // namespace
}  // namespace kv::version
