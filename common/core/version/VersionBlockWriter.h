// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv::version {

// Writes version blocks in the layout QueryVersionValue reads: for the block
// embedded in our own executables, and for blocks crafted in tests.

struct VersionNode {
  std::string key;
  bool isText = false;
  std::vector<std::uint8_t> value;  // raw bytes; a text value is UTF-16LE with its terminator
  std::vector<VersionNode> children;
};

// A text node; its value length counts UTF-16 units, the terminator included.
VersionNode TextNode(std::string key, const std::string& text);

// Serialises a node and its children. Throws kv::Error when the node does not
// fit the format's 16-bit lengths.
std::vector<std::uint8_t> WriteVersionNode(const VersionNode& node);

struct FixedFileInfo {
  std::uint32_t fileVersionMS = 0, fileVersionLS = 0;
  std::uint32_t productVersionMS = 0, productVersionLS = 0;
  std::uint32_t flagsMask = 0x3F, flags = 0;
  std::uint32_t fileOS = 0;
  std::uint32_t fileType = 1, fileSubtype = 0;
};

std::vector<std::uint8_t> FixedFileInfoBytes(const FixedFileInfo& info);

// The translation entry: language in the low 16 bits, code page in the high.
std::vector<std::uint8_t> TranslationBytes(std::uint16_t language, std::uint16_t codePage);

struct VersionBlockContent {
  std::optional<FixedFileInfo> fixed = FixedFileInfo{};
  std::uint16_t language = 0x0409;
  std::uint16_t codePage = 0x04B0;  // UTF-16
  std::vector<std::pair<std::string, std::string>> strings;  // name, value
};

// A complete VS_VERSION_INFO tree: the fixed block, one string table keyed by
// the translation in lowercase hex, and the translation table.
VersionNode VersionInfoNode(const VersionBlockContent& content);

}  // namespace kv::version
