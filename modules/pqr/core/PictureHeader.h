// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "common/core/version/ByteSource.h"

namespace kv {

enum class PictureKind { Jpeg, Bitmap, Png, WebP, Tiff, Heif };

struct PictureDimensions {
  int width = 0;
  int height = 0;
  PictureKind kind = PictureKind::Jpeg;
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
