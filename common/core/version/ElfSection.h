// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/core/version/ByteSource.h"

namespace kv::version {

// The section our build places the program's version block in.
inline constexpr std::string_view kVersionSectionName = ".kv_version";

// The first maxSize bytes of the named section of an ELF file (32 or 64 bit,
// either byte order). Nothing when the file is no ELF file, lacks the section,
// or a header points outside the file.
std::optional<std::vector<std::uint8_t>> ReadElfSection(ByteSource& file, std::string_view name,
                                                         std::uint64_t maxSize);

}  // namespace kv::version
