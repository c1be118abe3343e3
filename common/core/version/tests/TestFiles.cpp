// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/tests/TestFiles.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include <unistd.h>

namespace kv::version::test {
namespace {

// Builds the byte images the version tests read: version blocks, PE and ELF files, and temporary
// files on disk. The Put functions write at an absolute offset and grow the vector with zeros when
// needed, so the builders can fill fields in any order and leave unset ones at zero. BuildPeFile
// and BuildElfFile also record where chosen fields ended up, which lets a test overwrite one of
// them afterwards.
void PutUnsigned(ByteVector& bytes, std::size_t at, std::uint64_t value, std::size_t width, bool bigEndian) {
  if (bytes.size() < at + width) bytes.resize(at + width);
  for (std::size_t i = 0; i < width; ++i) {
    // For 0x0409 in two bytes, little-endian shifts by 0 then 8 and stores 09 04; big-endian
    // shifts by 8 then 0 and stores 04 09.
    const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
    bytes[at + i] = static_cast<std::uint8_t>(value >> shift);
  }
}

// The data must not be a view into the same vector, because the resize may move its storage.
void PutBytes(ByteVector& bytes, std::size_t at, Bytes data) {
  if (bytes.size() < at + data.size()) bytes.resize(at + data.size());
  std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// The view points into the text, so it is valid only while that string lives; a temporary lasts
// until the end of the call it is passed to.
Bytes AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

void PutU16(ByteVector& bytes, std::size_t at, std::uint16_t value, bool bigEndian) {
  PutUnsigned(bytes, at, value, 2, bigEndian);
}
void PutU32(ByteVector& bytes, std::size_t at, std::uint32_t value, bool bigEndian) {
  PutUnsigned(bytes, at, value, 4, bigEndian);
}
void PutU64(ByteVector& bytes, std::size_t at, std::uint64_t value, bool bigEndian) {
  PutUnsigned(bytes, at, value, 8, bigEndian);
}

VersionBlockContent SampleContent() {
  VersionBlockContent content;
  // Language and code page together name the string table, here 040904e4.
  content.language = 0x0409;
  content.codePage = 0x04E4;
  for (const char* name : {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyRight",
                           "LegalTradeMarks", "OriginalFileName", "ProductName", "ProductVersion", "Comments",
                           "SpecialBuild", "PrivateBuild"}) {
    content.strings.emplace_back(name, std::string(name) + " text");
  }
  return content;
}

ByteVector SampleBlock() { return WriteVersionNode(VersionInfoNode(SampleContent())); }

ExactBuffer::ExactBuffer(Bytes bytes)
    : data_(std::make_unique<std::uint8_t[]>(bytes.size())), size_(bytes.size()) {
  std::copy(bytes.begin(), bytes.end(), data_.get());
}

PeFile BuildPeFile(Bytes block, bool pe32Plus) {
  constexpr std::size_t kPeAt = 0x40;
  constexpr std::size_t kRawAt = 0x200;
  constexpr std::uint32_t kSectionRva = 0x1000;
  // The fixed part, 112 or 96 bytes, plus 16 data directories of 8 bytes each.
  const std::size_t optionalSize = pe32Plus ? 240 : 224;
  // 24 is the four-byte signature plus the 20-byte file header, after which the optional header
  // starts.
  const std::size_t directoriesAt = kPeAt + 24 + (pe32Plus ? 112 : 96);

  PeFile pe;
  ByteVector& b = pe.bytes;
  b.assign(kRawAt, 0);
  b[0] = 'M';
  b[1] = 'Z';
  PutU32(b, 0x3C, kPeAt);
  // The length is given because the text contains zero bytes, at which a plain C string would end.
  PutBytes(b, kPeAt, AsBytes(std::string("PE\0\0", 4)));
  PutU16(b, kPeAt + 4, pe32Plus ? 0x8664 : 0x014C);
  pe.sectionCountAt = kPeAt + 6;
  PutU16(b, pe.sectionCountAt, 1);
  PutU16(b, kPeAt + 20, static_cast<std::uint16_t>(optionalSize));
  PutU16(b, kPeAt + 24, pe32Plus ? 0x20B : 0x10B);
  PutU32(b, kPeAt + 24 + (pe32Plus ? 108 : 92), 16);
  // The resource directory is the third entry of the table, index 2.
  pe.resourceRvaAt = directoriesAt + 2 * 8;
  PutU32(b, pe.resourceRvaAt, kSectionRva);

  // The resource tree: type, name and language directories, the data entry, the block.
  pe.rootDirectoryAt = kRawAt;
  // A directory is a 16-byte header, with its count of ID entries at 0x0E, followed by 8-byte
  // entries. With one entry each, the three directories start at 0x00, 0x18 and 0x30, the data
  // entry at 0x48 and the block at 0x58.
  pe.typeEntryAt = kRawAt + 0x10;
  pe.nameEntryAt = kRawAt + 0x28;
  pe.languageEntryAt = kRawAt + 0x40;
  pe.dataEntryAt = kRawAt + 0x48;
  const std::size_t blockAt = kRawAt + 0x58;
  PutU16(b, kRawAt + 0x0E, 1);
  PutU32(b, pe.typeEntryAt, 16);
  PutU32(b, pe.typeEntryAt + 4, 0x80000000 | 0x18);
  PutU16(b, kRawAt + 0x18 + 0x0E, 1);
  PutU32(b, pe.nameEntryAt, 1);
  PutU32(b, pe.nameEntryAt + 4, 0x80000000 | 0x30);
  PutU16(b, kRawAt + 0x30 + 0x0E, 1);
  PutU32(b, pe.languageEntryAt, 0x0409);
  // Without the high bit the offset leads to a data entry, which ends the walk through the
  // directories.
  PutU32(b, pe.languageEntryAt + 4, 0x48);
  // An address in the loaded image, unlike the offsets in the tree, which count from the section's
  // start.
  PutU32(b, pe.dataEntryAt, kSectionRva + 0x58);
  PutU32(b, pe.dataEntryAt + 4, static_cast<std::uint32_t>(block.size()));
  PutBytes(b, blockAt, block);
  // Rounds up to a multiple of 0x200: 0x7A1 becomes 0x800. This must come before the section
  // header, whose sizes are taken from the final length.
  b.resize((b.size() + 0x1FF) & ~std::size_t{0x1FF});

  const std::size_t sectionAt = kPeAt + 24 + optionalSize;
  PutBytes(b, sectionAt, AsBytes(".rsrc"));
  PutU32(b, sectionAt + 8, static_cast<std::uint32_t>(b.size() - kRawAt));
  PutU32(b, sectionAt + 12, kSectionRva);
  pe.rawSizeAt = sectionAt + 16;
  pe.rawPointerAt = sectionAt + 20;
  PutU32(b, pe.rawSizeAt, static_cast<std::uint32_t>(b.size() - kRawAt));
  PutU32(b, pe.rawPointerAt, kRawAt);
  return pe;
}

ElfFile BuildElfFile(Bytes data, bool is64, bool bigEndian, const std::string& sectionName) {
  ElfFile elf;
  elf.bigEndian = bigEndian;
  ByteVector& b = elf.bytes;
  const std::size_t headerSize = is64 ? 64 : 52;
  const std::size_t entrySize = is64 ? 64 : 40;
  b.assign(headerSize, 0);
  // The literal is split because "\x7FE" would be read as one longer hex escape.
  PutBytes(b, 0, AsBytes("\x7F" "ELF"));
  b[4] = is64 ? 2 : 1;
  b[5] = bigEndian ? 2 : 1;
  b[6] = 1;

  // The first 11 bytes are a zero, the nine characters of ".shstrtab" and its zero, so that name
  // starts at 1 and sectionName at 11, the values passed to putSection below.
  const std::string names = std::string("\0.shstrtab\0", 11) + sectionName + '\0';
  const std::size_t namesAt = b.size();
  PutBytes(b, namesAt, AsBytes(names));
  // Rounds up to a multiple of 4: a 64-byte header and 23 bytes of names end at 87, so the data
  // starts at 88.
  const std::size_t dataAt = (b.size() + 3) & ~std::size_t{3};
  PutBytes(b, dataAt, data);
  const std::size_t tableAt = (b.size() + 7) & ~std::size_t{7};
  // Three zeroed headers; the first stays that way as the null section.
  b.resize(tableAt + 3 * entrySize, 0);

  elf.shoffAt = is64 ? 0x28 : 0x20;
  elf.shentsizeAt = is64 ? 0x3A : 0x2E;
  elf.shnumAt = is64 ? 0x3C : 0x30;
  elf.shstrndxAt = is64 ? 0x3E : 0x32;
  if (is64) PutU64(b, elf.shoffAt, tableAt, bigEndian);
  else PutU32(b, elf.shoffAt, static_cast<std::uint32_t>(tableAt), bigEndian);
  PutU16(b, elf.shentsizeAt, static_cast<std::uint16_t>(entrySize), bigEndian);
  PutU16(b, elf.shnumAt, 3, bigEndian);
  PutU16(b, elf.shstrndxAt, 1, bigEndian);

  // Writes only name, type, offset and size, whose places and widths differ between the two
  // classes, and returns where the header starts.
  auto putSection = [&](std::size_t index, std::uint32_t name, std::uint32_t type, std::uint64_t offset,
                        std::uint64_t size) {
    const std::size_t at = tableAt + index * entrySize;
    PutU32(b, at, name, bigEndian);
    PutU32(b, at + 4, type, bigEndian);
    if (is64) {
      PutU64(b, at + 24, offset, bigEndian);
      PutU64(b, at + 32, size, bigEndian);
    } else {
      PutU32(b, at + 16, static_cast<std::uint32_t>(offset), bigEndian);
      PutU32(b, at + 20, static_cast<std::uint32_t>(size), bigEndian);
    }
    return at;
  };
  // Type 3 is a string table, type 1 below plain program data.
  putSection(1, 1, 3, namesAt, names.size());
  const std::size_t dataHeaderAt = putSection(2, 11, 1, dataAt, data.size());
  elf.sectionNameAt = dataHeaderAt;
  elf.sectionTypeAt = dataHeaderAt + 4;
  elf.sectionOffsetAt = dataHeaderAt + (is64 ? 24 : 16);
  elf.sectionSizeAt = dataHeaderAt + (is64 ? 32 : 20);
  return elf;
}

TempFile::TempFile(Bytes bytes) {
  static std::atomic<int> counter{0};
  // The process ID keeps parallel test programs apart, the counter the files within one program.
  path_ = std::filesystem::temp_directory_path() /
          ("kv_version_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // The stream closes when the constructor ends, so the content is written out before a test opens
  // the path.
  std::ofstream out(path_, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TempFile::~TempFile() {
  // With an error code the removal reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::string OwnExecutable() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

}  // namespace kv::version::test
