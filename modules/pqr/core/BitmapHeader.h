// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/core/version/ByteSource.h"

namespace kv {

// The compression field of a bitmap's information header.
enum class BitmapCompression : std::uint32_t {
  None = 0,
  Rle8 = 1,
  Rle4 = 2,
  BitFields = 3,
  Jpeg = 4,
  Png = 5,
  AlphaBitFields = 6,
};

// What a bitmap's file header and information header say: the old 12-byte
// core header of OS/2 1.x, the 40-byte information header, its 52- and
// 56-byte extensions with masks, the 64-byte OS/2 2.x header, and the 108-
// and 124-byte V4 and V5 headers.
struct BitmapHeader {
  std::uint32_t headerBytes = 0;
  int width = 0;
  int height = 0;        // always positive
  bool topDown = false;  // a negative height in the file: the first row is the top one
  int bitsPerPixel = 0;
  std::uint32_t compression = 0;        // a BitmapCompression value, or another the file claims
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha: where 16 and 32-bit pixels keep them
  std::uint64_t paletteAt = 0;
  std::uint64_t paletteEntries = 0;     // as the header claims them
  int paletteEntryBytes = 4;            // 3 in the OS/2 1.x core header
  std::uint64_t pixelsAt = 0;
};

struct BitmapHeaderRead {
  std::optional<BitmapHeader> header;
  std::string problem;  // why there is none, in words
};

// Reads the headers at the start of a file that begins with "BM"; a header cut
// short, of an unknown size, of width 0 or less or of height 0 gives a problem.
BitmapHeaderRead ReadBitmapHeader(version::ByteSource& source);

// Why a bitmap with this header cannot be decoded from a file of fileBytes
// bytes, in words ("the file ends before its pixel rows do"); empty when it
// can. Checks only the header's numbers, so it costs the same for any file:
// the pixel count against maxPixels, the bits per pixel and compression, the
// palette, and for uncompressed pixels that the file holds all their rows.
std::string BitmapProblem(const BitmapHeader& header, std::uint64_t fileBytes, std::int64_t maxPixels);

// ReadBitmapHeader and BitmapProblem for the whole source: why the bitmap in
// it cannot be decoded, in words; empty when it can.
std::string BitmapFileProblem(version::ByteSource& source, std::int64_t maxPixels);

// The bytes one uncompressed row takes in the file: its bits rounded up to whole 32-bit words.
std::uint64_t BitmapRowBytes(const BitmapHeader& header);

}  // namespace kv
