// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/ElfSection.h"

#include <algorithm>

namespace kv::version {
namespace {

// Finds a section of an ELF file by its name and returns the start of its contents. The first
// bytes of the file choose a Layout, which tells where the fields lie for 32 or 64 bits and in
// which byte order. ReadElfSection then loads the whole section table, parses the header of the
// section that stores the names, and walks the table until HasName finds a match.
constexpr std::uint32_t kNoBits = 8;  // SHT_NOBITS: the section takes no room in the file

struct Layout {
  std::size_t wordSize;  // of offsets and sizes: 4 or 8
  bool bigEndian;
  // Offsets of the fields read from the file header and a section header.
  std::uint64_t shoffAt, shentsizeAt, shnumAt, shstrndxAt;
  // Counted from the start of a section header, whereas the four above count from the start of the
  // file.
  std::uint64_t nameAt, typeAt, offsetAt, sizeAt;
  std::uint64_t minSectionHeader;
};

std::optional<Layout> LayoutOf(Bytes ident) {
  if (ident.size() < 16 || ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F') {
    return std::nullopt;
  }
  // Byte 4 is the class, 1 for 32 and 2 for 64 bits; byte 5 is the byte order, 1 for little and 2
  // for big endian.
  if ((ident[4] != 1 && ident[4] != 2) || (ident[5] != 1 && ident[5] != 2)) return std::nullopt;
  const bool is64 = ident[4] == 2;
  const bool bigEndian = ident[5] == 2;
  if (is64) return Layout{8, bigEndian, 0x28, 0x3A, 0x3C, 0x3E, 0, 4, 24, 32, 64};
  return Layout{4, bigEndian, 0x20, 0x2E, 0x30, 0x32, 0, 4, 16, 20, 40};
}

struct SectionHeader {
  std::uint32_t name = 0;
  std::uint32_t type = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// The reads are dereferenced unchecked, so the caller must make sure that a whole header of at
// least minSectionHeader bytes lies at this position.
SectionHeader ParseSectionHeader(const Layout& layout, const ByteView& view, std::uint64_t at) {
  SectionHeader h;
  h.name = *view.U32(at + layout.nameAt);
  h.type = *view.U32(at + layout.typeAt);
  h.offset = *view.Unsigned(at + layout.offsetAt, layout.wordSize);
  h.size = *view.Unsigned(at + layout.sizeAt, layout.wordSize);
  return h;
}

bool HasName(ByteSource& file, const SectionHeader& names, const SectionHeader& section,
             std::string_view wanted) {
  // Comparing the terminator too keeps a longer name with the same beginning from matching.
  const std::uint64_t length = wanted.size() + 1;  // with its terminator
  if (section.name > names.size || length > names.size - section.name) return false;
  const auto stored = file.Read(names.offset + section.name, length);
  return stored && stored->back() == 0 && std::equal(wanted.begin(), wanted.end(), stored->begin());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadElfSection(ByteSource& file, std::string_view name,
                                                         std::uint64_t maxSize) {
  // 64 bytes hold the whole 64-bit file header. A shorter file gives what it has, and the checks
  // below turn it away.
  const auto header = file.Read(0, std::min<std::uint64_t>(64, file.Size())).value_or(std::vector<std::uint8_t>{});
  const auto layout = LayoutOf(header);
  if (!layout) return std::nullopt;
  const ByteView view(header, layout->bigEndian);
  const auto shoff = view.Unsigned(layout->shoffAt, layout->wordSize);
  const auto entrySize = view.U16(layout->shentsizeAt);
  const auto count = view.U16(layout->shnumAt);
  const auto namesIndex = view.U16(layout->shstrndxAt);
  // The minimum entry size keeps ParseSectionHeader inside the table and the loop step above zero.
  // An index below the count also means that the table has at least one entry.
  if (!shoff || !entrySize || !count || !namesIndex || *entrySize < layout->minSectionHeader ||
      *namesIndex >= *count) {
    return std::nullopt;
  }
  // Widened before multiplying, since two 16-bit values would be multiplied as int and could
  // overflow.
  const auto table = file.Read(*shoff, std::uint64_t{*count} * *entrySize);
  if (!table) return std::nullopt;
  const ByteView tableView(*table, layout->bigEndian);
  const auto names = ParseSectionHeader(*layout, tableView, std::uint64_t{*namesIndex} * *entrySize);
  for (std::uint64_t at = 0; at < table->size(); at += *entrySize) {
    const auto section = ParseSectionHeader(*layout, tableView, at);
    if (section.type == kNoBits || !HasName(file, names, section, name)) continue;
    // The cap comes before the read, so a huge size in the header does not lead to a huge buffer.
    return file.Read(section.offset, std::min(section.size, maxSize));
  }
  return std::nullopt;
}

}  // namespace kv::version
