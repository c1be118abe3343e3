// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "common/core/version/ByteSource.h"

namespace kv {

// A picture's width and height as its own header states them, read from a
// bounded part of the file, never from its pixel data. Each gives nothing for
// a file of another format, a header cut short or a side of 0.
using HeaderSize = std::pair<std::uint32_t, std::uint32_t>;

// The IHDR chunk, which must come first.
std::optional<HeaderSize> PngHeaderSize(version::ByteSource& source);
// The first chunk: VP8X's canvas, VP8L's or VP8's frame.
std::optional<HeaderSize> WebPHeaderSize(version::ByteSource& source);
// The first directory's width and length, unless it is marked as a reduced
// picture: camera raw files built on TIFF put a thumbnail there, and their
// full size comes from their metadata.
std::optional<HeaderSize> TiffHeaderSize(version::ByteSource& source);
// The largest picture size (ispe) among the item properties of a HEIF or
// AVIF file: the primary picture's, as thumbnails and the tiles of a grid
// are smaller.
std::optional<HeaderSize> HeifHeaderSize(version::ByteSource& source);

}  // namespace kv
