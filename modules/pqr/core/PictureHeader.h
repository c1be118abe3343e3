// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "common/core/version/ByteSource.h"
#include "modules/pqr/core/PictureTypes.h"

namespace kv {

struct PictureDimensions {
  int width = 0;
  int height = 0;
  PictureType type = PictureType::Jpeg;  // never Raw: a raw file's header is read as TIFF's or not at all
};

// The pixel size a picture's own header gives (a JPEG's frame header, a
// bitmap's information header, PNG's IHDR, WebP's first chunk, TIFF's first
// directory, HEIF's and AVIF's item properties), read without decoding the
// picture: JPEG segments before the frame are skipped by their lengths, never
// read. The one reader of sizes for the window and the command line. Nothing
// for any other file (camera raw files state theirs in their metadata), a
// broken or truncated header, or a side of 0 or beyond an int.
std::optional<PictureDimensions> ReadPictureDimensions(version::ByteSource& source);

}  // namespace kv
