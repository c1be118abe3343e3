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
// The size of a HEIF or AVIF file's primary picture (pitm) as it is shown:
// its coded size (ispe) turned (irot) and cropped (clap) in the order its
// item properties list them. Thumbnails, the tiles of a grid and other items
// have sizes of their own, which do not count. Nothing for a primary item
// that iinf does not list or that has no size, or a property it names that
// ipco does not hold.
std::optional<HeaderSize> HeifHeaderSize(version::ByteSource& source);

}  // namespace kv
