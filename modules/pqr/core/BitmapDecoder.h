// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/version/ByteSource.h"

namespace kv {

// A bitmap's pixels, reduced: every pixel the average of a square of the
// file's, as 0xAARRGGBB words row by row from the top.
struct BitmapPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  int fullWidth = 0;
  int fullHeight = 0;
  std::string problem;  // why it cannot be shown, in words; empty when it can
};

// The largest reduction (each side divided by it, rounded up) that still
// leaves the picture at least the fitted size, so it is only ever reduced
// further when drawn; 1 when the picture is no larger than that.
int BitmapReduction(int width, int height, int fittedWidth, int fittedHeight);

// Decodes a bitmap file reduced by `reduction`: every common kind (1, 4 and
// 8-bit palettes, 16, 24 and 32 bits with or without masks, RLE4 and RLE8,
// top-down or bottom-up, OS/2 1.x, V4 and V5 headers). The file is read a
// block at a time and the picture is never held at full size, so the memory
// it takes is that of the reduced picture. A header claiming more than
// maxPixels, or pixels the file does not hold, gives a problem before
// anything is allocated.
BitmapPicture DecodeBitmap(version::ByteSource& source, int reduction, std::int64_t maxPixels);

}  // namespace kv
