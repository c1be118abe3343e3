// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/VersionBlock.h"

#include <array>
#include <cstdio>
#include <vector>

#include "common/core/version/Utf16.h"

namespace kv::version {
namespace {

// Reads a version block, a tree of nested nodes, into the fields of TFileVersionInfo. ParseNode
// splits one node into name, value and children as subspans of the block, so its results are valid
// only as long as the block's bytes. QueryVersionValue checks the root, then descends one path
// part at a time through FindChild. The strings depend on the translation entry, which supplies
// the name of the table to search; flags and file type come from the root's value instead.
constexpr std::size_t kHeaderSize = 6;
constexpr std::uint16_t kTextType = 1;

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

struct Node {
  Bytes key;  // UTF-16LE, without its terminator
  VersionValue value;
  Bytes children;
  std::size_t length = 0;  // bytes of the node itself, without trailing padding
};

// The node at the start of bytes, or nothing when its header, length or name
// do not fit. A length below the header size is refused, so a walk over
// siblings always moves on.
std::optional<Node> ParseNode(Bytes bytes) {
  const ByteView view(bytes);
  const auto length = view.U16(0);
  const auto valueLength = view.U16(2);
  const auto type = view.U16(4);
  if (!length || !valueLength || !type || *length < kHeaderSize || *length > bytes.size()) {
    return std::nullopt;
  }
  const Bytes node = bytes.first(*length);
  Node result;
  result.length = *length;
  std::size_t offset = kHeaderSize;
  for (;; offset += 2) {
    const auto unit = ByteView(node).U16(offset);
    if (!unit) return std::nullopt;  // the name runs past the node
    if (*unit == 0) break;
  }
  result.key = node.subspan(kHeaderSize, offset - kHeaderSize);
  // In the root, the 15 units of VS_VERSION_INFO start at 6 and the terminator sits at 36, so the
  // value starts at Align4(38) = 40. A value of 52 bytes then puts the children at 92.
  const std::size_t valueOffset = Align4(offset + 2);
  const std::size_t valueBytes = std::size_t{*valueLength} * (*type == kTextType ? 2 : 1);
  if (valueOffset < node.size()) {
    result.value.toNodeEnd = node.subspan(valueOffset);
    // A declared length that runs past the node is cut here, but childrenOffset uses the uncut
    // length, so such a node has no children.
    result.value.value = result.value.toNodeEnd.first(std::min(valueBytes, result.value.toNodeEnd.size()));
  }
  result.value.declaredLength = *valueLength;
  const std::size_t childrenOffset = Align4(valueOffset + valueBytes);
  if (childrenOffset < node.size()) result.children = node.subspan(childrenOffset);
  return result;
}

// Only A to Z are folded, on both sides, so LegalCopyRight also matches a key spelled
// LegalCopyright. A key has two bytes per character, and the length test keeps the indexing below
// inside it.
bool SameName(Bytes key, std::string_view name) {
  if (key.size() != 2 * name.size()) return false;
  auto fold = [](std::uint32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::uint32_t unit = key[2 * i] | (key[2 * i + 1] << 8);
    if (fold(unit) != fold(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

std::optional<Node> FindChild(Bytes children, std::string_view name) {
  std::size_t offset = 0;
  while (offset < children.size()) {
    const auto child = ParseNode(children.subspan(offset));
    // Without a valid length the next sibling cannot be located, so a broken child ends the search
    // even if the wanted name would follow.
    if (!child) return std::nullopt;
    if (SameName(child->key, name)) return child;
    // A node's length leaves out the padding after it: a child of 34 bytes at offset 0 puts the
    // next one at 36.
    offset = Align4(offset + child->length);
  }
  return std::nullopt;
}

// Empty parts are dropped, so a lone backslash gives no parts and QueryVersionValue returns the
// root itself.
std::vector<std::string_view> PathParts(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const auto cut = path.find('\\');
    const auto part = path.substr(0, cut);
    if (!part.empty()) parts.push_back(part);
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
  }
  return parts;
}

std::optional<Node> ParseRoot(Bytes block) {
  auto root = ParseNode(block);
  if (!root || !SameName(root->key, "VS_VERSION_INFO")) return std::nullopt;
  return root;
}

struct NamedField {
  const char* name;
  std::string TFileVersionInfo::*field;
};

constexpr std::array<NamedField, 12> kNamedFields{{
    {"CompanyName", &TFileVersionInfo::CompanyName},
    {"FileDescription", &TFileVersionInfo::FileDescription},
    {"FileVersion", &TFileVersionInfo::FileVersion},
    {"InternalName", &TFileVersionInfo::InternalName},
    {"LegalCopyRight", &TFileVersionInfo::LegalCopyRight},
    {"LegalTradeMarks", &TFileVersionInfo::LegalTradeMarks},
    {"OriginalFileName", &TFileVersionInfo::OriginalFileName},
    {"ProductName", &TFileVersionInfo::ProductName},
    {"ProductVersion", &TFileVersionInfo::ProductVersion},
    {"Comments", &TFileVersionInfo::Comments},
    {"SpecialBuild", &TFileVersionInfo::SpecialBuild},
    {"PrivateBuild", &TFileVersionInfo::PrivateBuild},
}};

struct FlagField {
  std::uint32_t bit;
  bool TFileVersionInfo::*field;
};

constexpr std::array<FlagField, 6> kFlagFields{{
    {0x01, &TFileVersionInfo::IsDebug},
    {0x02, &TFileVersionInfo::IsPreRelease},
    {0x04, &TFileVersionInfo::IsPatched},
    {0x08, &TFileVersionInfo::IsPrivateBuild},
    {0x10, &TFileVersionInfo::IsInfoInferred},
    {0x20, &TFileVersionInfo::IsSpecialBuild},
}};

void ReadNamedValues(Bytes block, TFileVersionInfo& info) {
  const auto translation = QueryVersionValue(block, "\\VarFileInfo\\Translation");
  if (!translation) return;
  const ByteView entry(translation->value);
  // Only the first translation pair is used. The pair 0x0409 and 0x04B0 leads to the string table
  // 040904b0.
  const auto language = entry.U16(0);
  const auto codePage = entry.U16(2);
  if (!language || !codePage) return;
  for (const auto& [name, field] : kNamedFields) {
    // The longest path, the one for OriginalFileName, has 16 + 8 + 1 + 16 = 41 characters. A
    // longer name added to kNamedFields must still fit, or snprintf cuts the path and the look-up
    // misses.
    std::array<char, 64> path{};
    std::snprintf(path.data(), path.size(), "\\StringFileInfo\\%.4x%.4x\\%s", unsigned{*language},
                  unsigned{*codePage}, name);
    if (const auto value = QueryVersionValue(block, path.data())) info.*field = value->Text();
  }
}

// A root without a complete, signed fixed block leaves the flags and the type
// text alone rather than reading them from whatever follows.
void ReadFixedInfo(Bytes block, TFileVersionInfo& info) {
  const auto root = QueryVersionValue(block, "\\");
  if (!root || root->value.size() < kFixedInfoSize) return;
  const ByteView fixed(root->value);
  if (fixed.U32(0) != kFixedInfoSignature) return;
  const std::uint32_t mask = *fixed.U32(24);
  const std::uint32_t flags = *fixed.U32(28);
  // A flag counts only where the mask has its bit too: mask 0x01 with flags 0x03 sets IsDebug and
  // clears IsPreRelease.
  for (const auto& [bit, field] : kFlagFields) info.*field = (mask & flags & bit) != 0;
  info.FileTypeText = FileTypeText(*fixed.U32(36), *fixed.U32(40));
}

}  // namespace

// When no value is declared, toNodeEnd may begin with the children, so the length is tested first.
// Otherwise the zero unit ends the text, not the declared length.
std::string VersionValue::Text() const {
  if (declaredLength == 0) return {};
  return Utf16LeToUtf8(toNodeEnd);
}

std::optional<VersionValue> QueryVersionValue(Bytes block, std::string_view subBlock) {
  auto node = ParseRoot(block);
  for (const auto part : PathParts(subBlock)) {
    if (!node) break;
    node = FindChild(node->children, part);
  }
  if (!node) return std::nullopt;
  return node->value;
}

// The two halves are independent: a block without a translation entry can still give its flags and
// file type.
void ReadVersionBlock(Bytes block, TFileVersionInfo& info) {
  ReadNamedValues(block, info);
  ReadFixedInfo(block, info);
}

std::string FileTypeText(std::uint32_t fileType, std::uint32_t fileSubtype) {
  static constexpr std::array<const char*, 11> kDrivers{
      "Unknown Driver",  "Printer Driver", "Keyboard Driver", "Language Driver",
      "Display Driver",  "Mouse Driver",   "Network Driver",  "System Driver",
      "InstallableDriver", "Sound Driver", "Communications Driver"};
  static constexpr std::array<const char*, 4> kFonts{"Unknown Font", "Raster Font", "Vector Font",
                                                     "Truetype Font"};
  switch (fileType) {
    case 0: return "Unknown";
    case 1: return "Application";
    case 2: return "DLL";
    // The subtype is an index into the table: 10 gives "Communications Driver", 11 an empty text.
    case 3: return fileSubtype < kDrivers.size() ? kDrivers[fileSubtype] : "";
    case 4: return fileSubtype < kFonts.size() ? kFonts[fileSubtype] : "";
    case 5: {
      std::array<char, 9> hex{};
      std::snprintf(hex.data(), hex.size(), "%.8X", static_cast<unsigned>(fileSubtype));
      return std::string("Virtual Defice Identifier = ") + hex.data();
    }
    case 7: return "Static-link Library";
    default: return "";
  }
}

}  // namespace kv::version
