// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureHeader.h"

#include <cstdint>
#include <utility>

#include "modules/pqr/core/BitmapHeader.h"
#include "modules/pqr/core/ByteStream.h"
#include "modules/pqr/core/FormatHeaders.h"

namespace kv {
namespace {

std::optional<std::uint32_t> BigEndian16(ByteStream& in) {
  const int high = in.Byte(), low = in.Byte();
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<std::uint32_t>(high << 8 | low);
}

// Start-of-frame markers: C0 to CF except DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameMarker(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Real pictures have a few dozen segments and fill bytes before the frame; a
// file with thousands is made to keep a reader busy, and the window reads
// this header on its own thread.
constexpr int kMaxSteps = 4096;

std::optional<PictureDimensions> JpegDimensions(version::ByteSource& source) {
  ByteStream in(source, 2, 256);
  for (int steps = 0; steps < kMaxSteps; ++steps) {
    int marker = in.Byte();
    if (marker != 0xFF) return std::nullopt;
    while (marker == 0xFF && steps++ < kMaxSteps) marker = in.Byte();  // fill bytes
    if (marker < 0 || marker == 0xFF || marker == 0xD9 || marker == 0xDA)
      return std::nullopt;                                               // no frame before the scan
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length of their own
    const auto length = BigEndian16(in);
    if (!length || *length < 2) return std::nullopt;
    if (IsFrameMarker(marker)) {
      if (*length < 7 || in.Byte() < 0) return std::nullopt;  // the sample precision
      const auto height = BigEndian16(in);
      const auto width = BigEndian16(in);
      if (!height || !width || *height == 0 || *width == 0) return std::nullopt;
      return PictureDimensions{static_cast<int>(*width), static_cast<int>(*height), PictureKind::Jpeg};
    }
    if (!in.Skip(*length - 2)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureDimensions> ReadPictureDimensions(version::ByteSource& source) {
  const auto start = source.Read(0, 2);
  if (!start) return std::nullopt;
  if ((*start)[0] == 0xFF && (*start)[1] == 0xD8) return JpegDimensions(source);
  if ((*start)[0] == 'B' && (*start)[1] == 'M') {
    const BitmapHeaderRead read = ReadBitmapHeader(source);
    if (!read.header) return std::nullopt;
    return PictureDimensions{read.header->width, read.header->height, PictureKind::Bitmap};
  }
  const std::pair<std::optional<HeaderSize> (*)(version::ByteSource&), PictureKind> others[] = {
      {PngHeaderSize, PictureKind::Png},
      {WebPHeaderSize, PictureKind::WebP},
      {TiffHeaderSize, PictureKind::Tiff},
      {HeifHeaderSize, PictureKind::Heif},
  };
  for (const auto& [read, kind] : others) {
    const auto size = read(source);
    if (!size) continue;
    if (size->first > std::uint32_t(INT32_MAX) || size->second > std::uint32_t(INT32_MAX)) return std::nullopt;
    return PictureDimensions{static_cast<int>(size->first), static_cast<int>(size->second), kind};
  }
  return std::nullopt;
}

}  // namespace kv
