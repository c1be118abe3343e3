// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <optional>

namespace kv {

struct PictureDimensions {
  int width = 0;
  int height = 0;
};

// The pixel size a JPEG's frame header or a bitmap's information header
// gives, read from the start of the stream without decoding the picture: JPEG
// segments before the frame are skipped by their lengths, never read. Nothing
// for any other file, a broken or truncated header, or a size of 0.
std::optional<PictureDimensions> ReadPictureDimensions(std::istream& in);

}  // namespace kv
