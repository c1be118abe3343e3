// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/BitmapDecoder.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>

#include "common/core/version/ByteStream.h"
#include "modules/pqr/core/BitmapHeader.h"

namespace kv {
namespace {

// Decodes a bitmap straight into a reduced picture, without holding it at full size. DecodeBitmap
// reads and checks the header, then a Decoder walks the pixel data in file order, turns each pixel
// into an ARGB word and puts it into a Reducer, which averages squares of pixels. A problem found
// on the way travels back as text and replaces the partly built picture. The decoding loops rely
// on the header checks having passed.
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

BitmapPicture Refused(std::string problem) {
  BitmapPicture picture;
  picture.problem = std::move(problem);
  return picture;
}

// Sums the file's pixels into the reduced picture one band of output rows at
// a time. Rows arrive in file order, top-down or bottom-up, so each band is
// visited once; a pixel never given (skipped by RLE) counts as `background`.
class Reducer {
 public:
  Reducer(const BitmapHeader& header, int reduction, std::uint32_t background)
      : width_(header.width), height_(header.height), k_(reduction), background_(background) {
    // Rounded up so a partial block at the edge keeps its own output pixel: 10 pixels reduced by 4
    // give 3. The sum is made in 64 bits because a large width plus the reduction could overflow
    // an int.
    picture_.width = static_cast<int>((static_cast<std::int64_t>(width_) + k_ - 1) / k_);
    picture_.height = static_cast<int>((static_cast<std::int64_t>(height_) + k_ - 1) / k_);
    picture_.fullWidth = width_;
    picture_.fullHeight = height_;
    // Bands that receive no pixel at all are never flushed, so they keep this fill.
    picture_.pixels.assign(static_cast<std::size_t>(picture_.width) * static_cast<std::size_t>(picture_.height),
                           background);
    sums_.assign(static_cast<std::size_t>(picture_.width) * 4, 0);
    given_.assign(static_cast<std::size_t>(picture_.width), 0);
  }

  // Adds one pixel to its output column and flushes when the row belongs to another band. Callers
  // must finish a band before leaving it: coming back would start from empty sums and overwrite
  // the averages already written.
  void Put(int x, int y, std::uint32_t argb) {
    const int band = y / k_;
    if (band != band_) {
      Flush();
      band_ = band;
    }
    const std::size_t column = static_cast<std::size_t>(x / k_);
    std::uint64_t* sum = &sums_[column * 4];
    for (int channel = 0; channel < 4; ++channel) sum[channel] += (argb >> (24 - 8 * channel)) & 0xFF;
    ++given_[column];
  }

  BitmapPicture Finish() {
    Flush();
    return std::move(picture_);
  }

 private:
  void Flush() {
    if (band_ < 0) return;
    const std::int64_t rows = std::min<std::int64_t>(k_, height_ - static_cast<std::int64_t>(band_) * k_);
    for (std::size_t column = 0; column < given_.size(); ++column) {
      const std::int64_t columns = std::min<std::int64_t>(k_, width_ - static_cast<std::int64_t>(column) * k_);
      const std::uint64_t count = static_cast<std::uint64_t>(rows * columns);
      const std::uint64_t missing = count - given_[column];
      std::uint32_t argb = 0;
      for (int channel = 0; channel < 4; ++channel) {
        const std::uint64_t total = sums_[column * 4 + channel] +
                                    missing * ((background_ >> (24 - 8 * channel)) & 0xFF);
        argb |= static_cast<std::uint32_t>((total + count / 2) / count) << (24 - 8 * channel);
      }
      picture_.pixels[static_cast<std::size_t>(band_) * static_cast<std::size_t>(picture_.width) + column] = argb;
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    std::fill(given_.begin(), given_.end(), 0);
    band_ = -1;
  }

  int width_, height_, k_;
  std::uint32_t background_;
  int band_ = -1;
  std::vector<std::uint64_t> sums_;  // alpha, red, green, blue per output column
  std::vector<std::uint64_t> given_;
  BitmapPicture picture_;
};

// One colour channel kept under a mask, widened to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint64_t top = 0;  // the channel's largest value

  // A mask of 0x7C00 gives shift 10 and top 31. A zero mask is handled apart, since counting its
  // trailing zeros gives 32 and shifting a 32-bit value that far is undefined.
  explicit Channel(std::uint32_t m) : mask(m), shift(m ? std::countr_zero(m) : 0), top(m ? m >> shift : 0) {}
  // Scales the channel so its largest value becomes 255: under mask 0x7C00 a field of 16 gives 16
  // * 255 / 31 = 131. A channel without a mask returns `absent`, which also avoids dividing by
  // zero.
  std::uint32_t Of(std::uint32_t pixel, std::uint32_t absent) const {
    if (top == 0) return absent;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / top);
  }
};

class Decoder {
 public:
  Decoder(version::ByteSource& source, const BitmapHeader& header, int reduction)
      : source_(source), header_(header), pixels_(source, header.pixelsAt),
        red_(header.masks[0]), green_(header.masks[1]), blue_(header.masks[2]), alpha_(header.masks[3]) {
    // The palette has to be read before the reducer is made, because its first colour is the
    // background for pixels the file skips; this is why the reducer is an optional filled in here.
    ReadPalette();
    reducer_.emplace(header, reduction, palette_.empty() ? kOpaqueBlack : palette_[0]);
  }

  BitmapPicture Decode() {
    const auto compression = static_cast<BitmapCompression>(header_.compression);
    const std::string problem = compression == BitmapCompression::Rle8   ? DecodeRle(8)
                                : compression == BitmapCompression::Rle4 ? DecodeRle(4)
                                                                         : DecodeRows();
    BitmapPicture picture = reducer_->Finish();
    if (!problem.empty()) return Refused(problem);
    return picture;
  }

 private:
  void ReadPalette() {
    if (header_.bitsPerPixel > 8) return;
    const auto bytes = source_.Read(header_.paletteAt, header_.paletteEntries * header_.paletteEntryBytes);
    if (!bytes) return;
    // Entries are stored blue, green, red, in steps of 3 or 4 bytes; a fourth byte is ignored and
    // every colour is made opaque.
    for (std::size_t at = 0; at + 3 <= bytes->size(); at += static_cast<std::size_t>(header_.paletteEntryBytes))
      palette_.push_back(kOpaqueBlack | (*bytes)[at + 2] << 16 | (*bytes)[at + 1] << 8 | (*bytes)[at]);
  }

  // A palette may hold fewer colours than the bits can index, so an index past its end gives black
  // instead of reading outside the vector.
  std::uint32_t FromPalette(int index) const {
    return static_cast<std::size_t>(index) < palette_.size() ? palette_[static_cast<std::size_t>(index)] : kOpaqueBlack;
  }

  std::uint32_t FromMasks(std::uint32_t pixel) const {
    return alpha_.Of(pixel, 255) << 24 | red_.Of(pixel, 0) << 16 | green_.Of(pixel, 0) << 8 | blue_.Of(pixel, 0);
  }

  // The picture row a row of the file lands on.
  int RowOf(int fileRow) const { return header_.topDown ? fileRow : header_.height - 1 - fileRow; }

  // Reads uncompressed rows, whose stored length includes padding. Running out of data inside a
  // row's pixels fails the whole picture.
  std::string DecodeRows() {
    const int bits = header_.bitsPerPixel;
    const std::uint64_t rowBytes = BitmapRowBytes(header_);
    const int bytesPerPixel = bits / 8;
    for (int row = 0; row < header_.height; ++row) {
      const int y = RowOf(row);
      const std::uint64_t rowStart = pixels_.Position();
      if (bits <= 8) {
        const int perByte = 8 / bits;
        const int mask = (1 << bits) - 1;
        for (int x = 0; x < header_.width;) {
          const int byte = pixels_.Byte();
          if (byte < 0) return kEndsEarly;
          // The leftmost pixel sits in the highest bits: at 4 bits, byte 0x3A gives index 3, then
          // 10. The width test drops the unused bits of a row's last byte.
          for (int i = 0; i < perByte && x < header_.width; ++i, ++x)
            reducer_->Put(x, y, FromPalette(byte >> (8 - bits * (i + 1)) & mask));
        }
      } else {
        for (int x = 0; x < header_.width; ++x) {
          std::uint32_t pixel = 0;
          for (int i = 0; i < bytesPerPixel; ++i) {
            const int byte = pixels_.Byte();
            if (byte < 0) return kEndsEarly;
            pixel |= static_cast<std::uint32_t>(byte) << (8 * i);
          }
          // 24-bit pixels are already in red, green, blue order once assembled from the low byte
          // up, so they need no masks.
          reducer_->Put(x, y, bits == 24 ? kOpaqueBlack | pixel : FromMasks(pixel));
        }
      }
      // Skips the row's padding: 3 pixels of 24 bits use 9 of 12 bytes, leaving 3. If only the
      // padding after the last row is missing, the picture is complete and is accepted.
      if (!pixels_.Skip(rowStart + rowBytes - pixels_.Position())) return row + 1 == header_.height ? "" : kEndsEarly;
    }
    return {};
  }

  // Runs of one index, runs of literal indices, ends of rows, moves and the
  // end of the picture. Writers code rows to the width of an uncompressed
  // row, padded to whole 32-bit words, and common decoders show such files:
  // what a run puts past the right edge is dropped. A pixel past the last
  // row, or a move out of the picture, makes the file unreadable rather than
  // be cut.
  std::string DecodeRle(int bits) {
    int x = 0, row = 0;
    const auto put = [&](int index) {
      if (row >= header_.height) return false;
      if (x < header_.width) reducer_->Put(x++, RowOf(row), FromPalette(index));
      return true;
    };
    for (;;) {
      const int count = pixels_.Byte(), value = pixels_.Byte();
      if (count < 0 || value < 0) return kRleEndsEarly;
      if (count > 0) {
        for (int i = 0; i < count; ++i)
          if (!put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F))) return kPastTheEdge;
      } else if (value == 0) {  // end of the row
        x = 0;
        ++row;
      } else if (value == 1) {  // end of the picture
        return {};
      } else if (value == 2) {  // a move right and down
        const int right = pixels_.Byte(), down = pixels_.Byte();
        if (right < 0 || down < 0) return kRleEndsEarly;
        x += right;
        row += down;
        if (x > header_.width || row > header_.height) return kPastTheEdge;
      } else {  // `value` literal indices, padded to whole 16-bit words
        const int bytes = bits == 8 ? value : (value + 1) / 2;
        int byte = 0;
        for (int i = 0; i < value; ++i) {
          if (bits == 8 || i % 2 == 0) byte = pixels_.Byte();
          if (byte < 0) return kRleEndsEarly;
          if (!put(bits == 8 ? byte : (i % 2 == 0 ? byte >> 4 : byte & 0x0F))) return kPastTheEdge;
        }
        if (bytes % 2 != 0 && pixels_.Byte() < 0) return kRleEndsEarly;
      }
    }
  }

  static constexpr const char* kEndsEarly = "the file ends before its pixel rows do";
  static constexpr const char* kRleEndsEarly = "the file ends before its compressed pixels do";
  static constexpr const char* kPastTheEdge = "its compressed pixels run past the edge of the picture";

  version::ByteSource& source_;
  const BitmapHeader& header_;
  version::ByteStream pixels_;
  Channel red_, green_, blue_, alpha_;
  std::vector<std::uint32_t> palette_;
  std::optional<Reducer> reducer_;
};

}  // namespace

// Whole division keeps the result at least the fitted size: 4000 x 3000 for 300 x 225 gives 13,
// which leaves 308 x 231.
int BitmapReduction(int width, int height, int fittedWidth, int fittedHeight) {
  if (fittedWidth <= 0 || fittedHeight <= 0) return 1;
  // The side that limits the fit decides: a fitted side rounded up to one
  // pixel (a picture a million pixels long and one high) must not hold the
  // reduction at 1 and the picture at its whole size.
  return std::max(1, std::max(width / fittedWidth, height / fittedHeight));
}

BitmapPicture DecodeBitmap(version::ByteSource& source, int reduction, std::int64_t maxPixels) {
  const BitmapHeaderRead read = ReadBitmapHeader(source);
  if (!read.header) return Refused(read.problem);
  // Must come before the Decoder, which allocates by the claimed size and divides by the bits per
  // pixel.
  if (std::string problem = BitmapProblem(*read.header, source.Size(), maxPixels); !problem.empty())
    return Refused(problem);
  return Decoder(source, *read.header, std::max(1, reduction)).Decode();
}

}  // namespace kv
