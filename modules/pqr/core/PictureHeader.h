// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "common/core/version/ByteSource.h"

namespace kv {

enum class PictureKind { Jpeg, Bitmap };

struct PictureDimensions {
  int width = 0;
  int height = 0;
  PictureKind kind = PictureKind::Jpeg;
};

// The pixel size a JPEG's frame header or a bitmap's information header
// gives, read from the start of the file without decoding the picture: JPEG
// segments before the frame are skipped by their lengths, never read. The one
// reader of sizes for the window and the command line. Nothing for any other
// file, a broken or truncated header, or a size of 0.
std::optional<PictureDimensions> ReadPictureDimensions(version::ByteSource& source);

}  // namespace kv
