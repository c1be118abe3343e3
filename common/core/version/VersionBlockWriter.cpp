// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/VersionBlockWriter.h"

#include <array>
#include <cstdio>

#include "common/core/Error.h"
#include "common/core/version/Utf16.h"
#include "common/core/version/VersionBlock.h"

namespace kv::version {
namespace {

// Builds version blocks from a tree of nodes, each serialised on its own and then copied into its
// parent. VersionInfoNode assembles the usual tree and WriteVersionNode turns it into bytes, with
// numbers stored low byte first. Lengths, padding and field order must agree with what ParseNode
// and ReadFixedInfo expect.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// Alignment is counted from the start of this vector. It holds for the whole block because
// WriteVersionNode appends each child at an aligned offset.
void PadTo4(std::vector<std::uint8_t>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

std::vector<std::uint8_t> Utf16LeZ(const std::string& text) {
  std::vector<std::uint8_t> out;
  for (const char16_t unit : Utf8ToUtf16(text)) PutU16(out, unit);
  PutU16(out, 0);
  return out;
}

std::uint16_t Checked16(std::size_t value, const std::string& key) {
  if (value > 0xFFFF) throw Error("Version block node \"" + key + "\" is too large");
  return static_cast<std::uint16_t>(value);
}

}  // namespace

VersionNode TextNode(std::string key, const std::string& text) {
  return VersionNode{std::move(key), true, Utf16LeZ(text), {}};
}

std::vector<std::uint8_t> WriteVersionNode(const VersionNode& node) {
  std::vector<std::uint8_t> out;
  // The text "Hi" with its terminator takes 6 bytes and is declared as 3.
  const std::size_t valueLength = node.isText ? node.value.size() / 2 : node.value.size();
  PutU16(out, 0);  // length, known at the end
  PutU16(out, Checked16(valueLength, node.key));
  PutU16(out, node.isText ? 1 : 0);
  const auto key = Utf16LeZ(node.key);
  out.insert(out.end(), key.begin(), key.end());
  PadTo4(out);
  out.insert(out.end(), node.value.begin(), node.value.end());
  for (const auto& child : node.children) {
    // Padding goes before a child, not after it, so it counts towards the parent's length and not
    // the child's.
    PadTo4(out);
    const auto bytes = WriteVersionNode(child);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  // The length covers all descendants, so a parent can be too large although each child fits.
  const std::uint16_t length = Checked16(out.size(), node.key);
  out[0] = static_cast<std::uint8_t>(length & 0xFF);
  out[1] = static_cast<std::uint8_t>(length >> 8);
  return out;
}

// Thirteen 32-bit values make up the 52 bytes of kFixedInfoSize. Their order matters:
// ReadFixedInfo takes the mask at 24, the flags at 28, the type at 36 and the subtype at 40.
std::vector<std::uint8_t> FixedFileInfoBytes(const FixedFileInfo& info) {
  std::vector<std::uint8_t> out;
  for (const std::uint32_t v :
       {kFixedInfoSignature, std::uint32_t{0x00010000}, info.fileVersionMS, info.fileVersionLS,
        info.productVersionMS, info.productVersionLS, info.flagsMask, info.flags, info.fileOS,
        info.fileType, info.fileSubtype, std::uint32_t{0}, std::uint32_t{0}}) {
    PutU32(out, v);
  }
  return out;
}

std::vector<std::uint8_t> TranslationBytes(std::uint16_t language, std::uint16_t codePage) {
  std::vector<std::uint8_t> out;
  PutU16(out, language);
  PutU16(out, codePage);
  return out;
}

VersionNode VersionInfoNode(const VersionBlockContent& content) {
  std::array<char, 9> tableKey{};
  std::snprintf(tableKey.data(), tableKey.size(), "%.4x%.4x", unsigned{content.language},
                unsigned{content.codePage});
  VersionNode table{tableKey.data(), true, {}, {}};
  for (const auto& [name, value] : content.strings) table.children.push_back(TextNode(name, value));

  VersionNode root{"VS_VERSION_INFO", false, {}, {}};
  if (content.fixed) root.value = FixedFileInfoBytes(*content.fixed);
  root.children.push_back(VersionNode{"StringFileInfo", true, {}, {std::move(table)}});
  VersionNode translation{"Translation", false, TranslationBytes(content.language, content.codePage), {}};
  root.children.push_back(VersionNode{"VarFileInfo", true, {}, {std::move(translation)}});
  return root;
}

}  // namespace kv::version
