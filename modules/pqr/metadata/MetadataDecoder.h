// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/core/version/ByteSource.h"
#include "modules/pqr/metadata/MetadataContents.h"

namespace kv {

// Reads the metadata of a picture file from its bytes: JPEG, TIFF, PNG, WebP,
// HEIF and AVIF, and the camera raw formats the library knows. Never throws: whatever the
// bytes hold, the result is the part that could be read, and its `problem`
// says what was wrong (a phrase to follow the file's name).
MetadataContents ReadMetadata(version::ByteSource& source, MetadataDetail detail = MetadataDetail::Pages);

// The largest JPEG preview the library's preview manager finds in a camera
// raw file (or any other format above but JPEG): empty when it holds none or
// they are damaged, nothing when the file is none of those formats.
std::optional<std::vector<std::uint8_t>> LargestJpegPreview(version::ByteSource& source);

}  // namespace kv
