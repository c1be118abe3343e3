// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "modules/pqr/core/BitmapDecoder.h"
#include "modules/pqr/core/PictureHeader.h"
#include "modules/pqr/metadata/samples/SampleBitmap.h"

namespace {

using kv::samples::Bitmap;
using kv::samples::BitmapBytes;
using Bytes = std::vector<std::uint8_t>;

// Pure colours, which every kind of pixel holds exactly.
constexpr std::uint32_t kPure[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                   0xFF000000, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};

// Runs of three on the left half (RLE runs), single pixels on the right (RLE
// literals), and a different start on every row; with alpha, every other
// column half transparent.
std::vector<std::uint32_t> Pattern(int width, int height, int colours, bool alpha = false) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // With a width of 13 the left part is columns 0 to 5, so row 0 of eight colours takes the
      // indexes 0 0 0 1 1 1 6 7 0 1 2 3 4. Adding y shifts the start of the next row by one
      // colour, and the remainder keeps the index within the colours allowed.
      const std::uint32_t colour = kPure[((x < width / 2 ? x / 3 : x) + y) % colours];
      // The condition groups as (alpha && x % 2). Odd columns keep their colour and get alpha
      // 0x80, so 0xFFFF0000 becomes 0x80FF0000.
      pixels.push_back(alpha && x % 2 ? (colour & 0xFFFFFF) | 0x80000000 : colour);
    }
  return pixels;
}

Bitmap Made(int bits, std::uint32_t compression = 0, std::uint32_t headerBytes = 40, bool topDown = false,
            std::array<std::uint32_t, 4> masks = {}, bool alpha = false) {
  Bitmap b;
  b.width = 13;  // odd, so rows are padded and nibbles left over
  b.height = 7;
  // One bit can tell two colours apart; eight fit the other palettes, including the 16 entries of
  // a 4-bit one.
  b.pixels = Pattern(b.width, b.height, bits == 1 ? 2 : 8, alpha);
  b.bitsPerPixel = bits;
  b.compression = compression;
  b.headerBytes = headerBytes;
  b.topDown = topDown;
  b.masks = masks;
  return b;
}

kv::BitmapPicture Decode(const Bytes& bytes, int reduction = 1, std::int64_t maxPixels = 250'000'000) {
  kv::version::MemorySource source(bytes);
  return kv::DecodeBitmap(source, reduction, maxPixels);
}

// An 8-bit RLE bitmap's bytes up to its pixel data, for a test to add the
// codes it means; the palette is kPure[0], kPure[1], kPure[2].
Bytes ThreeColourRleHeader() {
  Bitmap b = Made(8, 1);
  std::fill(b.pixels.begin(), b.pixels.end(), kPure[0]);
  b.pixels[1] = kPure[1];
  b.pixels[2] = kPure[2];  // the palette takes the colours in the order found
  Bytes bytes = BitmapBytes(b);
  bytes.resize(bytes[10] | bytes[11] << 8);
  return bytes;
}

// The masks stand in the order red, green, blue, alpha. An alpha mask of 0 means the file holds no
// alpha, and the cases then expect opaque pixels.
constexpr std::array<std::uint32_t, 4> k565{0xF800, 0x07E0, 0x001F, 0};
constexpr std::array<std::uint32_t, 4> kArgb{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
constexpr std::array<std::uint32_t, 4> kXbgr{0x000000FF, 0x0000FF00, 0x00FF0000, 0};

TEST(DecodeBitmap, EveryCommonKindGivesItsPixels) {
  const struct {
    const char* what;
    Bitmap bitmap;
  } cases[] = {
      {"24-bit, bottom-up", Made(24)},
      {"24-bit, top-down", Made(24, 0, 40, true)},
      {"1-bit palette", Made(1)},
      {"4-bit palette", Made(4)},
      {"8-bit palette", Made(8)},
      {"8-bit palette, top-down", Made(8, 0, 40, true)},
      {"16-bit, 5-5-5", Made(16)},
      {"16-bit, 5-6-5 bit fields", Made(16, 3, 40, false, k565)},
      {"32-bit, fourth byte ignored", Made(32)},
      {"32-bit bit fields, red in the low byte", Made(32, 3, 40, false, kXbgr)},
      {"32-bit bit fields with alpha after a 40-byte header", Made(32, 6, 40, false, kArgb, true)},
      {"RLE8", Made(8, 1)},
      {"RLE4", Made(4, 2)},
      {"RLE8, top-down", Made(8, 1, 40, true)},
      {"OS/2 1.x, 8-bit palette", Made(8, 0, 12)},
      {"OS/2 1.x, 24-bit", Made(24, 0, 12)},
      {"OS/2 2.x, 4-bit palette", Made(4, 0, 64)},
      {"52-byte header, 5-6-5", Made(16, 3, 52, false, k565)},
      {"56-byte header, alpha", Made(32, 3, 56, false, kArgb, true)},
      {"V4, 24-bit", Made(24, 0, 108)},
      {"V4, 5-6-5, top-down", Made(16, 3, 108, true, k565)},
      {"V5, 32-bit with alpha", Made(32, 3, 124, false, kArgb, true)},
      {"V5, 8-bit palette of 8 colours", [] {
         Bitmap b = Made(8, 0, 124);
         b.paletteColours = 8;
         return b;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = BitmapBytes(c.bitmap);
    kv::version::MemorySource source(bytes);
    const auto size = kv::ReadPictureDimensions(source);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->type, kv::PictureType::Bitmap);
    EXPECT_EQ(size->width, 13);
    EXPECT_EQ(size->height, 7);

    const kv::BitmapPicture picture = Decode(bytes);
    ASSERT_EQ(picture.problem, "");
    ASSERT_EQ(picture.width, 13);
    ASSERT_EQ(picture.height, 7);
    EXPECT_EQ(picture.fullWidth, 13);
    // The top left and bottom right corners name the row order and the padding.
    EXPECT_EQ(picture.pixels.front(), c.bitmap.pixels.front());
    EXPECT_EQ(picture.pixels.back(), c.bitmap.pixels.back());
    EXPECT_EQ(picture.pixels, c.bitmap.pixels);
  }
}

TEST(DecodeBitmap, AReducedPictureAveragesSquaresOfPixelsAndItsEdgesTheirPart) {
  // Six columns, the first three black and the rest white; reduced by 4 the
  // first output column averages 3 black and 1 white, the second only white.
  Bitmap b;
  b.width = 6;
  b.height = 5;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) b.pixels.push_back(x < 3 ? 0xFF000000 : 0xFFFFFFFF);
  b.bitsPerPixel = 1;
  const kv::BitmapPicture picture = Decode(BitmapBytes(b), 4);
  ASSERT_EQ(picture.problem, "");
  // Sides round up: 6 / 4 gives two columns and 5 / 4 two rows, so the last column stands for 2
  // pixels across and the last row for 1 down.
  ASSERT_EQ(picture.width, 2);
  ASSERT_EQ(picture.height, 2);
  EXPECT_EQ(picture.fullWidth, 6);
  EXPECT_EQ(picture.fullHeight, 5);
  // Three black and one white average 255 / 4 = 63.75, which rounds to 0x40. The edge squares are
  // divided by the pixels they really hold; dividing by all 16 would turn the white right column
  // grey.
  EXPECT_EQ(picture.pixels, (std::vector<std::uint32_t>{0xFF404040, 0xFFFFFFFF, 0xFF404040, 0xFFFFFFFF}));
}

TEST(DecodeBitmap, ReductionLeavesAtLeastTheFittedSize) {
  EXPECT_EQ(kv::BitmapReduction(64, 48, 64, 48), 1);
  // Both sides are about 7.4 times the fit, rounded down to 7. A reduction by 8 would leave 1500 x
  // 1000, less than the 1620 x 1080 wanted.
  EXPECT_EQ(kv::BitmapReduction(12000, 8000, 1620, 1080), 7);
  // A side whose fit rounds up to one pixel does not hold the reduction back:
  // the long side decides, and the reduced picture stays near the fitted one.
  EXPECT_EQ(kv::BitmapReduction(100000, 10, 1920, 1), 52);
  EXPECT_GE(kv::BitmapReduction(250'000'000, 1, 3840, 1), 65104);
  // An empty fit gives no reduction instead of a division by zero.
  EXPECT_EQ(kv::BitmapReduction(10, 10, 0, 0), 1);
}

TEST(DecodeBitmap, PixelsAnRleMoveSkipsHaveTheFirstPaletteColour) {
  Bytes bytes = ThreeColourRleHeader();
  // On the bottom row two pixels of index 2, then a move 3 right and 1 up,
  // one pixel of index 1 and the end of the picture.
  bytes.insert(bytes.end(), {2, 2, 0, 2, 3, 1, 1, 1, 0, 1});
  const kv::BitmapPicture picture = Decode(bytes);
  ASSERT_EQ(picture.problem, "");
  const auto at = [&](int x, int y) { return picture.pixels[static_cast<std::size_t>(y * 13 + x)]; };
  EXPECT_EQ(at(0, 6), kPure[2]);
  EXPECT_EQ(at(1, 6), kPure[2]);
  EXPECT_EQ(at(2, 6), kPure[0]);
  EXPECT_EQ(at(5, 5), kPure[1]);
  EXPECT_EQ(at(4, 5), kPure[0]);
  EXPECT_EQ(at(12, 0), kPure[0]);
}

// RLE rows coded to the padded width of an uncompressed row, as a widely used
// image tool writes them: runs and literals that pass the right edge are cut
// there, and the picture is the same as its uncompressed twin's.
TEST(DecodeBitmap, RleRowsCodedToThePaddedWidthAreCutAtTheRightEdge) {
  for (const auto& [bits, compression] : {std::pair{8, 1u}, std::pair{4, 2u}}) {
    for (const int width : {1, 2, 3, 5, 6, 7, 13}) {
      SCOPED_TRACE("RLE" + std::to_string(bits) + ", " + std::to_string(width) + " wide");
      Bitmap b = Made(bits);
      b.width = width;
      b.height = 5;
      b.pixels = Pattern(width, b.height, 8);
      const kv::BitmapPicture uncompressed = Decode(BitmapBytes(b));
      b.compression = compression;
      b.rleToPaddedWidth = true;
      const kv::BitmapPicture picture = Decode(BitmapBytes(b));
      ASSERT_EQ(picture.problem, "");
      ASSERT_EQ(uncompressed.problem, "");
      EXPECT_EQ(picture.width, width);
      EXPECT_EQ(picture.pixels, uncompressed.pixels);
      EXPECT_EQ(picture.pixels, b.pixels);
    }
  }
}

TEST(DecodeBitmap, WhatAnRleRunPutsPastTheRightEdgeIsDropped) {
  const Bytes header = ThreeColourRleHeader();
  const auto decoded = [&](Bytes data) {
    Bytes bytes = header;
    bytes.insert(bytes.end(), data.begin(), data.end());
    return Decode(bytes);
  };
  const auto row = [](const kv::BitmapPicture& picture, int y) {
    return std::vector<std::uint32_t>(picture.pixels.begin() + y * 13, picture.pixels.begin() + (y + 1) * 13);
  };
  // The bottom row: a run of 14 of index 1, then the next row up starts at its left edge.
  const kv::BitmapPicture run = decoded({14, 1, 0, 0, 1, 2, 0, 1});
  ASSERT_EQ(run.problem, "");
  EXPECT_EQ(row(run, 6), std::vector<std::uint32_t>(13, kPure[1]));
  EXPECT_EQ(row(run, 5)[0], kPure[2]);
  EXPECT_EQ(row(run, 5)[1], kPure[0]);
  // Twelve of index 1, then a literal of 2, 1, 2 of which only the first lands.
  const kv::BitmapPicture literal = decoded({12, 1, 0, 3, 2, 1, 2, 0, 0, 1});
  ASSERT_EQ(literal.problem, "");
  std::vector<std::uint32_t> expected(13, kPure[1]);
  expected[12] = kPure[2];
  EXPECT_EQ(row(literal, 6), expected);
}

TEST(DecodeBitmap, HostileFilesGetAProblemInWordsAndNoPicture) {
  const Bytes good = BitmapBytes(Made(24));
  const auto with = [](Bytes bytes, std::size_t at, std::uint32_t value, int width = 4) {
    for (int i = 0; i < width; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
  };
  Bitmap eightColours = Made(8);
  eightColours.paletteColours = 8;
  const Bytes rle8 = BitmapBytes(Made(8, 1));
  const std::size_t rlePixels = rle8[10] | rle8[11] << 8;
  const auto rleWith = [&](Bytes data) {
    Bytes bytes(rle8.begin(), rle8.begin() + static_cast<std::ptrdiff_t>(rlePixels));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
  };
  const struct {
    const char* what;
    Bytes bytes;
    const char* words;
  } cases[] = {
      {"empty", {}, "not a bitmap file"},
      {"header cut short", Bytes(good.begin(), good.begin() + 30), "header is cut short"},
      {"pixel rows cut short", Bytes(good.begin(), good.end() - 10), "ends before its pixel rows do"},
      {"pixels begin past the end", with(good, 10, 0x7FFFFFF0), "ends before its pixels begin"},
      {"30000 x 30000 claimed", with(with(good, 18, 30000), 22, 30000), "30000 x 30000 pixels, more than"},
      {"most negative height", with(good, 22, 0x80000000), "height is out of range"},
      {"width 0", with(good, 18, 0), "width is 0"},
      {"negative width", with(good, 18, static_cast<std::uint32_t>(-13)), "width is -13"},
      {"height 0", with(good, 22, 0), "height is 0"},
      {"unknown header size", with(good, 14, 0xFFFFFFF0), "unknown kind"},
      {"palette count overflow", with(BitmapBytes(Made(8)), 46, 0xFFFFFFFF), "4294967295 palette colours"},
      {"palette past the end", with(BitmapBytes(eightColours), 46, 200), "ends inside its palette"},
      {"2 bits per pixel", with(good, 28, 2, 2), "2 bits per pixel"},
      {"JPEG inside", with(good, 30, 4), "JPEG picture inside"},
      {"PNG inside", with(good, 30, 5), "PNG picture inside"},
      {"RLE8 on 24 bits", with(good, 30, 1), "compression (number 1 with 24 bits per pixel)"},
      {"unknown compression", with(good, 30, 99), "compression (number 99"},
      {"RLE pixel above the last row", rleWith({0, 2, 0, 7, 1, 1}), "run past the edge"},
      {"RLE run after the last row's end", rleWith({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1}),
       "run past the edge"},
      {"RLE move past the edge", rleWith({0, 2, 14, 0}), "run past the edge"},
      {"RLE move right from a run cut at the edge", rleWith({14, 1, 0, 2, 1, 0}), "run past the edge"},
      {"RLE without its end", rleWith({3, 1, 0, 0}), "ends before its compressed pixels do"},
      {"RLE literal cut short", rleWith({0, 9, 1, 2}), "ends before its compressed pixels do"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const kv::BitmapPicture picture = Decode(c.bytes, 1, 100'000'000);
    EXPECT_NE(picture.problem.find(c.words), std::string::npos) << picture.problem;
    EXPECT_TRUE(picture.pixels.empty());
  }
}

// Every cut and a few thousand random changes of bitmaps of each kind: each
// gives either a whole picture of its header's size or a problem in words.
TEST(DecodeBitmap, CutAndChangedFilesGiveAPictureOrAProblem) {
  const Bitmap kinds[] = {Made(1), Made(4, 2), Made(8, 1), Made(16, 3, 108, true, k565), Made(24, 0, 12),
                          Made(32, 6, 40, false, kArgb, true)};
  // The fixed start repeats the same changes in each run, so a failure can be reproduced.
  std::uint32_t state = 12345;
  const auto random = [&state] { return state = state * 1664525 + 1013904223; };
  const auto check = [](const Bytes& bytes) {
    // The reduction goes from 1 to 3 with the file's length, so the cuts pass through all three.
    // The low limit turns down changed headers that claim big pictures, while the true 13 x 7
    // stays far below it.
    const kv::BitmapPicture picture = Decode(bytes, 1 + static_cast<int>(bytes.size() % 3), 10'000);
    if (!picture.problem.empty()) {
      EXPECT_TRUE(picture.pixels.empty());
      return;
    }
    EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    EXPECT_GT(picture.width, 0);
  };
  for (const Bitmap& kind : kinds) {
    const Bytes whole = BitmapBytes(kind);
    for (std::size_t length = 0; length < whole.size(); ++length) check(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
    for (int round = 0; round < 500; ++round) {
      Bytes changed = whole;
      // Two draws may hit the same byte, so at most four bytes differ. The value comes from the
      // top bits, since the low bits of such a generator repeat after short periods.
      for (int i = 0; i < 4; ++i) changed[random() % changed.size()] = static_cast<std::uint8_t>(random() >> 24);
      check(changed);
    }
  }
}

}  // namespace
