// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/core/version/ByteSource.h"

namespace kv {

// The metadata-bearing segments of a JPEG file, read from its head up to the
// first scan. Only these reach the metadata decoder, so a file's size or its
// other segments never cost memory or time.
struct JpegSegments {
  std::vector<std::uint8_t> exif;       // the TIFF structure of the first EXIF segment
  bool hasExif = false;
  std::vector<std::uint8_t> photoshop;  // the Photoshop resource blocks of all APP13 segments, joined
  std::optional<std::string> comment;   // the first comment segment, without its length bytes
  std::optional<std::string> xmp;       // the packet of the first XMP segment (APP1), without its name
  bool truncated = false;               // the head ended inside a segment or without a scan
};

// Nothing when the bytes do not start like a JPEG file.
std::optional<JpegSegments> ReadJpegSegments(version::ByteSource& source);

}  // namespace kv
