// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// A picture decoded by the picture library for the formats Qt has no plugin
// for: a HEIF or AVIF picture as pixels, or a camera raw file's largest
// embedded preview as a JPEG file's bytes for the JPEG decoder.
struct ForeignPicture {
  // rgbaWidth * rgbaHeight pixels, 4 bytes each, rows stride bytes apart:
  // the picture reduced to the size asked for, or whole (or a thumbnail of
  // it, whole) in the decoder's own buffer, kept while this points into it (a copy of a 12 MP picture's 48 MB
  // took a tenth of its decoding time).
  std::shared_ptr<const std::uint8_t> rgba;
  int stride = 0;
  int rgbaWidth = 0;
  int rgbaHeight = 0;
  // The picture's own size, as shown; for a raw file the size its metadata
  // states, 0 when none.
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> jpeg;  // a raw file's preview, empty when it has none
  // Why there is no picture, a phrase to follow "cannot be shown as a picture:";
  // empty with neither pixels nor a preview for a raw file that holds none.
  std::string problem;
};

// The most bytes a decoded HEIF or AVIF picture may take, as for JPEG.
inline constexpr std::uint64_t kMaxForeignPictureBytes = 256ull * 1024 * 1024;

}  // namespace kv
