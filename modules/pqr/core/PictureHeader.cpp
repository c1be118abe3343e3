// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureHeader.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace kv {
namespace {

// Bytes read from the stream as unsigned values; -1 at its end.
int Byte(std::istream& in) {
  const int c = in.get();
  return c == std::char_traits<char>::eof() ? -1 : c;
}

std::optional<std::uint32_t> BigEndian16(std::istream& in) {
  const int high = Byte(in), low = Byte(in);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<std::uint32_t>(high << 8 | low);
}

std::optional<PictureDimensions> Positive(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return PictureDimensions{static_cast<int>(width), static_cast<int>(height)};
}

// Start-of-frame markers: C0 to CF except DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameMarker(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Real pictures have a few dozen segments and fill bytes before the frame; a
// file with thousands is made to keep a reader busy, and the window reads
// this header on its own thread.
constexpr int kMaxSteps = 4096;

std::optional<PictureDimensions> JpegDimensions(std::istream& in) {
  for (int steps = 0; steps < kMaxSteps; ++steps) {
    int marker = Byte(in);
    if (marker != 0xFF) return std::nullopt;
    while (marker == 0xFF && steps++ < kMaxSteps) marker = Byte(in);  // fill bytes
    if (marker < 0 || marker == 0xFF || marker == 0xD9 || marker == 0xDA)
      return std::nullopt;                                               // no frame before the scan
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length of their own
    const auto length = BigEndian16(in);
    if (!length || *length < 2) return std::nullopt;
    if (IsFrameMarker(marker)) {
      if (*length < 7 || Byte(in) < 0) return std::nullopt;  // the sample precision
      const auto height = BigEndian16(in);
      const auto width = BigEndian16(in);
      if (!height || !width) return std::nullopt;
      return Positive(*width, *height);
    }
    if (!in.seekg(*length - 2, std::ios::cur)) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::int64_t> LittleEndian(std::istream& in, int bytes, bool isSigned) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    const int b = Byte(in);
    if (b < 0) return std::nullopt;
    value |= static_cast<std::uint32_t>(b) << (8 * i);
  }
  if (isSigned && bytes == 4) return static_cast<std::int32_t>(value);
  return value;
}

std::optional<PictureDimensions> BitmapDimensions(std::istream& in) {
  // After "BM": file size, two reserved words, offset of the pixels.
  if (!in.seekg(14, std::ios::beg)) return std::nullopt;
  const auto headerSize = LittleEndian(in, 4, false);
  if (!headerSize) return std::nullopt;
  if (*headerSize == 12) {  // the old core header: unsigned 16-bit sizes
    const auto width = LittleEndian(in, 2, false), height = LittleEndian(in, 2, false);
    if (!width || !height) return std::nullopt;
    return Positive(*width, *height);
  }
  if (*headerSize < 40) return std::nullopt;
  const auto width = LittleEndian(in, 4, true), height = LittleEndian(in, 4, true);
  if (!width || !height) return std::nullopt;
  return Positive(*width, std::llabs(*height));  // a negative height is a top-down picture
}

}  // namespace

std::optional<PictureDimensions> ReadPictureDimensions(std::istream& in) {
  const int first = Byte(in), second = Byte(in);
  if (first == 0xFF && second == 0xD8) return JpegDimensions(in);
  if (first == 'B' && second == 'M') return BitmapDimensions(in);
  return std::nullopt;
}

}  // namespace kv
