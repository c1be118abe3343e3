// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Bitmap files made to measure, of every common kind, for the bitmap
// decoder's tests, the fuzzer's seeds and the benchmark.
namespace kv::samples {

struct Bitmap {
  int width = 0;
  int height = 0;
  // width x height colours as 0xAARRGGBB, the top row first. A palette kind
  // takes the distinct colours as its palette (at most 2 to the bits).
  std::vector<std::uint32_t> pixels;
  bool topDown = false;
  int bitsPerPixel = 24;
  std::uint32_t compression = 0;   // 0 none, 1 RLE8, 2 RLE4, 3 bit fields, 6 bit fields with alpha
  std::uint32_t headerBytes = 40;  // 12 (OS/2 1.x), 40, 52, 56, 64 (OS/2 2.x), 108 (V4), 124 (V5)
  // Red, green, blue and alpha masks, written for bit fields or a header of
  // 52 bytes and more; what 16 and 32-bit pixels are packed with.
  std::array<std::uint32_t, 4> masks{};
  std::uint32_t paletteColours = 0;  // the header's count of colours; 0: 2 to the bits
  // RLE rows coded to the width of an uncompressed row, whole 32-bit words,
  // the pixels past the picture's width of index 0: as a widely used image
  // tool writes 8-bit RLE bitmaps whose width is not a multiple of four.
  bool rleToPaddedWidth = false;
};

std::vector<std::uint8_t> BitmapBytes(const Bitmap& bitmap);

}  // namespace kv::samples
