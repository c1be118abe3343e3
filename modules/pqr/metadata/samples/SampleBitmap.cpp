// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/samples/SampleBitmap.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace kv::samples {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a complete bitmap file in memory from a list of 0xAARRGGBB colours. The palette and the
// pixel data are made first, because the headers state their sizes and the offset at which the
// pixels start; the parts are then joined as file header, info header with its masks, palette and
// pixels. Numbers are written low byte first. Depending on the bit depth and the compression, a
// pixel becomes a palette index, a run-length code, a masked value or plain colour bytes.
void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Scales each 8-bit channel to the width of its mask, rounding to nearest, and moves it into
// place. With the mask 0x7C00 the shift is 10 and the top value 31, so a red of 128 gives (128 *
// 31 + 127) / 255 = 16, stored as 16 << 10. The masks come in the order red, green, blue, alpha,
// which the shifts follow.
std::uint32_t Pack(std::uint32_t argb, const std::array<std::uint32_t, 4>& masks) {
  std::uint32_t pixel = 0;
  const int shifts[] = {16, 8, 0, 24};
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t mask = masks[static_cast<std::size_t>(i)];
    // An absent channel is left out; countr_zero of 0 is 32, and shifting a 32-bit value by that
    // much is undefined.
    if (mask == 0) continue;
    const int shift = std::countr_zero(mask);
    // Held in 64 bits because a wide mask times 255 would overflow 32.
    const std::uint64_t top = mask >> shift;
    const std::uint64_t value = (argb >> shifts[i]) & 0xFF;
    pixel |= static_cast<std::uint32_t>((value * top + 127) / 255) << shift;
  }
  return pixel;
}

// Runs of equal indices as runs; stretches of three and more single
// indices in absolute mode; each row ended, and the picture.
Bytes Rle(const std::vector<std::vector<int>>& rows, int bits) {
  Bytes out;
  for (const std::vector<int>& row : rows) {
    std::size_t x = 0;
    while (x < row.size()) {
      std::size_t run = 1;
      while (x + run < row.size() && row[x + run] == row[x] && run < 255) ++run;
      // Counts the indices from x on that differ from their right neighbour, so the stretch stops
      // before a run begins: for 5 6 7 7 7 it is 2.
      std::size_t single = 0;
      while (x + single < row.size() && single < 255 &&
             (x + single + 1 >= row.size() || row[x + single + 1] != row[x + single]))
        ++single;
      // After a 0 byte, the counts 0, 1 and 2 mean end of row, end of picture and a jump, so
      // absolute mode can only carry three indices or more. Shorter stretches are written as runs
      // of one.
      if (run == 1 && single >= 3) {
        out.insert(out.end(), {0, static_cast<std::uint8_t>(single)});
        Bytes literal;
        for (std::size_t i = 0; i < single; ++i) {
          const int index = row[x + i];
          if (bits == 8) literal.push_back(static_cast<std::uint8_t>(index));
          else if (i % 2 == 0) literal.push_back(static_cast<std::uint8_t>(index << 4));
          else literal.back() |= static_cast<std::uint8_t>(index);
        }
        // Absolute data is filled up to an even number of bytes. The 8-bit row 1 2 3 becomes 0 3 1
        // 2 3 0, then the row end 0 0.
        if (literal.size() % 2) literal.push_back(0);
        out.insert(out.end(), literal.begin(), literal.end());
        x += single;
      } else {
        const int index = row[x];
        // A 4-bit run alternates between the two halves of its byte, so both halves hold the same
        // index.
        out.insert(out.end(), {static_cast<std::uint8_t>(run), static_cast<std::uint8_t>(bits == 8 ? index : index << 4 | index)});
        x += run;
      }
    }
    out.insert(out.end(), {0, 0});
  }
  out.insert(out.end(), {0, 1});
  return out;
}

}  // namespace

std::vector<std::uint8_t> BitmapBytes(const Bitmap& b) {
  if (b.pixels.size() != static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height))
    throw std::invalid_argument("a bitmap needs width x height pixels");
  const bool core = b.headerBytes == 12;
  std::vector<std::uint32_t> palette;
  if (b.bitsPerPixel <= 8) {
    for (std::uint32_t colour : b.pixels)
      if (std::find(palette.begin(), palette.end(), colour) == palette.end()) palette.push_back(colour);
    if (palette.size() > (1u << b.bitsPerPixel)) throw std::invalid_argument("too many colours for the bits");
    palette.resize(b.paletteColours ? b.paletteColours : 1u << b.bitsPerPixel, 0xFF808080);
  }
  const auto indexOf = [&](std::uint32_t colour) {
    return static_cast<int>(std::find(palette.begin(), palette.end(), colour) - palette.begin());
  };
  // File rows in file order: the bottom row first unless top-down.
  std::vector<std::vector<std::uint32_t>> rows;
  for (int r = 0; r < b.height; ++r) {
    const int y = b.topDown ? r : b.height - 1 - r;
    rows.emplace_back(b.pixels.begin() + static_cast<std::ptrdiff_t>(y) * b.width,
                      b.pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * b.width);
  }
  const bool fields = b.compression == 3 || b.compression == 6;
  const std::array<std::uint32_t, 4> masks =
      fields ? b.masks : b.bitsPerPixel == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                                              : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
  Bytes pixels;
  if (b.compression == 1 || b.compression == 2) {
    std::vector<std::vector<int>> indices;
    for (const auto& row : rows) {
      indices.emplace_back();
      for (std::uint32_t colour : row) indices.back().push_back(indexOf(colour));
      // Pixels of a row in whole 32-bit words: 4 of 8 bits, 8 of 4.
      const std::size_t perWord = 32 / static_cast<std::size_t>(b.bitsPerPixel);
      if (b.rleToPaddedWidth) indices.back().resize((row.size() + perWord - 1) / perWord * perWord, 0);
    }
    pixels = Rle(indices, b.compression == 1 ? 8 : 4);
  } else {
    for (const auto& row : rows) {
      const std::size_t start = pixels.size();
      int bitsUsed = 0;
      for (std::uint32_t colour : row) {
        if (b.bitsPerPixel <= 8) {
          if (bitsUsed % 8 == 0) pixels.push_back(0);
          pixels.back() |= static_cast<std::uint8_t>(indexOf(colour) << (8 - b.bitsPerPixel - bitsUsed % 8));
          bitsUsed += b.bitsPerPixel;
        } else if (b.bitsPerPixel == 24) {
          pixels.insert(pixels.end(), {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                                       static_cast<std::uint8_t>(colour >> 16)});
        } else if (b.bitsPerPixel == 16) {
          Put16(pixels, Pack(colour, masks));
        } else {
          Put32(pixels, fields ? Pack(colour, masks) : colour & 0xFFFFFF);  // the fourth byte is left 0
        }
      }
      while ((pixels.size() - start) % 4) pixels.push_back(0);
    }
  }

  Bytes info;
  if (core) {
    Put32(info, 12);
    Put16(info, static_cast<std::uint32_t>(b.width));
    Put16(info, static_cast<std::uint32_t>(b.height));
    Put16(info, 1);
    Put16(info, static_cast<std::uint32_t>(b.bitsPerPixel));
  } else {
    Put32(info, b.headerBytes);
    Put32(info, static_cast<std::uint32_t>(b.width));
    Put32(info, static_cast<std::uint32_t>(b.topDown ? -b.height : b.height));
    Put16(info, 1);
    Put16(info, static_cast<std::uint32_t>(b.bitsPerPixel));
    Put32(info, b.compression);
    Put32(info, static_cast<std::uint32_t>(pixels.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, b.paletteColours);
    Put32(info, 0);
    const bool masksInHeader = b.headerBytes >= 52 && b.headerBytes != 64;
    if (masksInHeader || (fields && b.headerBytes == 40)) {
      const int count = masksInHeader ? (b.headerBytes >= 56 ? 4 : 3) : (b.compression == 6 ? 4 : 3);
      for (int i = 0; i < count; ++i) Put32(info, b.masks[static_cast<std::size_t>(i)]);
    }
    if (b.headerBytes >= 108) Put32(info, 0x73524742);  // "sRGB"
    while (info.size() < b.headerBytes) info.push_back(0);
  }
  for (std::uint32_t colour : palette) {
    info.insert(info.end(), {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                             static_cast<std::uint8_t>(colour >> 16)});
    if (!core) info.push_back(0);
  }
  Bytes out{'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(14 + info.size()));
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

}  // namespace kv::samples
