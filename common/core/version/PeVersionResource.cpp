// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/PeVersionResource.h"

#include <algorithm>

#include "common/core/version/VersionBlock.h"

namespace kv::version {
namespace {

// Finds the version resource of a PE file and returns its raw bytes without parsing them. The
// headers are loaded first, since they give the section table that turns image addresses (RVAs)
// into file offsets. The resource root mapped that way bounds a walk through the directory tree,
// which ends at a data entry. That entry holds an RVA again, so it goes back through the section
// table before the bytes are read. A failed step ends the search with nothing.
constexpr std::uint32_t kResourceTypeVersion = 16;
constexpr std::uint32_t kVersionResourceName = 1;
constexpr std::uint32_t kSubdirectoryBit = 0x80000000;
constexpr std::uint32_t kNamedEntryBit = 0x80000000;
constexpr std::uint64_t kSectionHeaderSize = 40;

struct Section {
  std::uint32_t virtualAddress = 0;
  std::uint32_t rawSize = 0;
  std::uint32_t rawOffset = 0;
};

// Where an RVA lies in the file and how many bytes of its section follow it.
struct FileRange {
  std::uint64_t offset = 0;
  std::uint64_t available = 0;
};

// Load must succeed before MapRva or ResourceRoot is used: until then there are no sections and
// both find nothing. The ByteSource is held by reference and must outlive the image.
class PeImage {
 public:
  explicit PeImage(ByteSource& file) : file_(file) {}

  // Reads the headers; false when the file is no PE image this reader knows.
  bool Load();
  std::optional<FileRange> MapRva(std::uint32_t rva) const;
  std::optional<FileRange> ResourceRoot() const { return MapRva(resourceRva_); }

 private:
  ByteSource& file_;
  std::vector<Section> sections_;
  std::uint32_t resourceRva_ = 0;
};

bool PeImage::Load() {
  const auto dos = file_.Read(0, 64);
  if (!dos || (*dos)[0] != 'M' || (*dos)[1] != 'Z') return false;
  const std::uint64_t peOffset = *ByteView(*dos).U32(0x3C);
  const auto coff = file_.Read(peOffset, 24);
  if (!coff || !std::equal(coff->begin(), coff->begin() + 4, "PE\0\0")) return false;
  const ByteView coffView(*coff);
  const std::uint16_t sectionCount = *coffView.U16(6);
  const std::uint16_t optionalSize = *coffView.U16(20);
  const auto optional = file_.Read(peOffset + 24, optionalSize);
  if (!optional) return false;
  const ByteView optionalView(*optional);
  std::uint64_t directories = 0;
  std::uint64_t directoryCountAt = 0;
  // The two formats differ in header width, so the resource entry lies at 96 + 16 = 112 in PE32
  // and at 112 + 16 = 128 in PE32+. An optional header shorter than two bytes yields 0 here and is
  // refused.
  switch (optionalView.U16(0).value_or(0)) {
    case 0x10B: directoryCountAt = 92; directories = 96; break;   // PE32
    case 0x20B: directoryCountAt = 108; directories = 112; break;  // PE32+
    default: return false;
  }
  const auto directoryCount = optionalView.U32(directoryCountAt);
  const auto resourceRva = optionalView.U32(directories + 2 * 8);  // the resource directory is the third
  if (!directoryCount || *directoryCount < 3 || !resourceRva || *resourceRva == 0) return false;
  resourceRva_ = *resourceRva;

  const auto table = file_.Read(peOffset + 24 + optionalSize, sectionCount * kSectionHeaderSize);
  if (!table) return false;
  const ByteView tableView(*table);
  for (std::uint64_t at = 0; at < table->size(); at += kSectionHeaderSize) {
    sections_.push_back({*tableView.U32(at + 12), *tableView.U32(at + 16), *tableView.U32(at + 20)});
  }
  return true;
}

// Only addresses backed by file data match, as the test uses the raw size. With a section at RVA
// 0x3000, raw offset 0x600 and raw size 0x200, RVA 0x3010 gives offset 0x610 with 0x1F0 bytes
// available.
std::optional<FileRange> PeImage::MapRva(std::uint32_t rva) const {
  for (const auto& s : sections_) {
    if (rva >= s.virtualAddress && rva - s.virtualAddress < s.rawSize) {
      const std::uint32_t into = rva - s.virtualAddress;
      return FileRange{std::uint64_t{s.rawOffset} + into, std::uint64_t{s.rawSize} - into};
    }
  }
  return std::nullopt;
}

// Reads the resource tree, every offset relative to its root and kept inside
// the root's section.
class ResourceTree {
 public:
  ResourceTree(ByteSource& file, FileRange root) : file_(file), root_(root) {}

  // The entry's data field of the first entry of the directory at dirOffset
  // that matches the wanted ID (any entry when wantedId is empty).
  std::optional<std::uint32_t> FindEntry(std::uint32_t dirOffset, std::optional<std::uint32_t> wantedId);
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) {
    // Comparing length with what remains after offset avoids a sum that could wrap.
    if (offset > root_.available || length > root_.available - offset) return std::nullopt;
    return file_.Read(root_.offset + offset, length);
  }

 private:
  ByteSource& file_;
  FileRange root_;
};

std::optional<std::uint32_t> ResourceTree::FindEntry(std::uint32_t dirOffset,
                                                     std::optional<std::uint32_t> wantedId) {
  const auto header = Read(dirOffset, 16);
  if (!header) return std::nullopt;
  const ByteView headerView(*header);
  // Named entries and ID entries share one array, so the two counts are added.
  const std::uint64_t count = std::uint64_t{*headerView.U16(12)} + *headerView.U16(14);
  const auto entries = Read(std::uint64_t{dirOffset} + 16, count * 8);
  if (!entries) return std::nullopt;
  const ByteView view(*entries);
  for (std::uint64_t at = 0; at < entries->size(); at += 8) {
    const std::uint32_t name = *view.U32(at);
    // With the top bit set, the name is a string offset and cannot match a numeric ID.
    if (!wantedId || ((name & kNamedEntryBit) == 0 && name == *wantedId)) return view.U32(at + 4);
  }
  return std::nullopt;
}

// The three fixed levels of type, name and language: a subdirectory offset
// that points back up the tree cannot make this walk go round.
std::optional<std::uint32_t> FindVersionDataEntry(ResourceTree& tree) {
  const auto type = tree.FindEntry(0, kResourceTypeVersion);
  if (!type || (*type & kSubdirectoryBit) == 0) return std::nullopt;
  const auto name = tree.FindEntry(*type & ~kSubdirectoryBit, kVersionResourceName);
  if (!name || (*name & kSubdirectoryBit) == 0) return std::nullopt;
  const auto language = tree.FindEntry(*name & ~kSubdirectoryBit, std::nullopt);
  // The third level must end in a data entry, so here a subdirectory is refused where the two
  // levels above require one.
  if (!language || (*language & kSubdirectoryBit) != 0) return std::nullopt;
  return *language;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadPeVersionResource(ByteSource& file) {
  PeImage image(file);
  if (!image.Load()) return std::nullopt;
  const auto root = image.ResourceRoot();
  if (!root) return std::nullopt;
  ResourceTree tree(file, *root);
  const auto dataEntryOffset = FindVersionDataEntry(tree);
  if (!dataEntryOffset) return std::nullopt;
  const auto dataEntry = tree.Read(*dataEntryOffset, 16);
  if (!dataEntry) return std::nullopt;
  const ByteView entry(*dataEntry);
  const std::uint32_t dataRva = *entry.U32(0);
  const std::uint64_t size = std::min<std::uint64_t>(*entry.U32(4), kMaxBlockSize);
  // The data address is relative to the image, unlike the offsets inside the tree, so it needs the
  // section table.
  const auto data = image.MapRva(dataRva);
  if (size == 0 || !data) return std::nullopt;
  // A size beyond the section's raw data is cut to it. ParseNode then refuses a block whose own
  // length needs the lost bytes.
  return file.Read(data->offset, std::min(size, data->available));
}

}  // namespace kv::version
