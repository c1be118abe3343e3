// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/core/version/ByteSource.h"
#include "common/core/version/FileVersionInfo.h"

namespace kv::version {

// The published version-resource layout (VS_VERSIONINFO): a tree of nodes,
// each a length, a value length, a type (1 text, 0 binary), a UTF-16 name,
// a value and child nodes, every part aligned to four bytes from the start of
// the block. The root's value is the fixed file information.

inline constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
inline constexpr std::size_t kFixedInfoSize = 52;
inline constexpr std::uint64_t kMaxBlockSize = 0xFFFF;  // a block's length is 16-bit

// One value found by QueryVersionValue.
struct VersionValue {
  Bytes value;      // the value as its node declares it, cut at the node's end
  Bytes toNodeEnd;  // from the value's start to the node's end
  std::uint16_t declaredLength = 0;
  // The zero-terminated text stored there, never read past the node's end.
  std::string Text() const;
};

// The value of a sub-block named by a path such as
// "\StringFileInfo\040904e4\CompanyName"; "\" is the root. Names compare
// without regard to ASCII case, as the platform's own look-up does, since
// resource compilers write the language key in either case. Nothing when the
// block is malformed or lacks the path.
std::optional<VersionValue> QueryVersionValue(Bytes block, std::string_view subBlock);

// Fills fields 2 to 20 of info (all but ShellTypeName) from a version block.
void ReadVersionBlock(Bytes block, TFileVersionInfo& info);

// The version block of a PE file's resources or an ELF file's own section,
// read into info; what cannot be read stays as it is.
void ReadVersionInfoFrom(ByteSource& file, TFileVersionInfo& info);

// The description of a fixed block's file type and subtype.
std::string FileTypeText(std::uint32_t fileType, std::uint32_t fileSubtype);

}  // namespace kv::version
