// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/core/version/ByteSource.h"
#include "common/core/version/VersionBlockWriter.h"

namespace kv::version::test {

using ByteVector = std::vector<std::uint8_t>;

void PutU16(ByteVector& bytes, std::size_t at, std::uint16_t value, bool bigEndian = false);
void PutU32(ByteVector& bytes, std::size_t at, std::uint32_t value, bool bigEndian = false);
void PutU64(ByteVector& bytes, std::size_t at, std::uint64_t value, bool bigEndian = false);

// The twelve named values, each holding its own name with a marker, so a
// value read into the wrong field shows.
VersionBlockContent SampleContent();
ByteVector SampleBlock();

// A copy in a heap block of exactly its size, so AddressSanitizer reports any
// read past its end (a vector's spare capacity would hide it).
class ExactBuffer {
 public:
  explicit ExactBuffer(Bytes bytes);
  Bytes View() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<std::uint8_t[]> data_;
  std::size_t size_;
};

// A minimal PE image with one ".rsrc" section whose resource tree holds the
// block as RT_VERSION, name 1, language 0x0409. The offsets name the fields
// tests corrupt.
struct PeFile {
  ByteVector bytes;
  std::size_t sectionCountAt = 0;
  std::size_t resourceRvaAt = 0;      // the resource data directory's RVA
  std::size_t rawSizeAt = 0;          // the section's SizeOfRawData
  std::size_t rawPointerAt = 0;       // the section's PointerToRawData
  std::size_t rootDirectoryAt = 0;    // the resource root directory
  std::size_t typeEntryAt = 0;        // the root's RT_VERSION entry: ID, then offset
  std::size_t nameEntryAt = 0;
  std::size_t languageEntryAt = 0;
  std::size_t dataEntryAt = 0;        // RVA, then size
};
PeFile BuildPeFile(Bytes block, bool pe32Plus = true);

// A minimal ELF file: a null section, ".shstrtab", and one section holding data.
struct ElfFile {
  ByteVector bytes;
  bool bigEndian = false;
  std::size_t shoffAt = 0, shentsizeAt = 0, shnumAt = 0, shstrndxAt = 0;
  // Fields of the data section's header.
  std::size_t sectionNameAt = 0, sectionTypeAt = 0, sectionOffsetAt = 0, sectionSizeAt = 0;
};
ElfFile BuildElfFile(Bytes data, bool is64 = true, bool bigEndian = false,
                     const std::string& sectionName = ".kv_version");

// A file in the temporary folder, removed when the object goes.
class TempFile {
 public:
  explicit TempFile(Bytes bytes);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

std::string OwnExecutable();

}  // namespace kv::version::test
