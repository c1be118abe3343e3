// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/core/version/ByteSource.h"
#include "modules/pqr/metadata/MetadataContents.h"

namespace kv {

// Reads the metadata of a picture file from its bytes: JPEG, TIFF, PNG, WebP,
// HEIF and AVIF, and the camera raw formats the library knows. Never throws: whatever the
// bytes hold, the result is the part that could be read, and its `problem`
// says what was wrong (a phrase to follow the file's name).
MetadataContents ReadMetadata(version::ByteSource& source);

}  // namespace kv
