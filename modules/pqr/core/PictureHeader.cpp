// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureHeader.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "modules/pqr/core/BitmapHeader.h"
#include "modules/pqr/core/FormatHeaders.h"
#include "modules/pqr/core/JpegWalk.h"

namespace kv {
namespace {

// The frame header before the scan, in a head without damage.
std::optional<PictureDimensions> JpegDimensions(version::ByteSource& source) {
  JpegWalk walk(source, kJpegHeadBlockBytes);
  for (JpegPiece piece = walk.Next(); piece.kind != JpegPiece::Kind::End; piece = walk.Next()) {
    if (piece.afterStrayBytes || piece.marker == kJpegStartOfScan) return std::nullopt;
    if (!IsJpegFrameMarker(piece.marker)) continue;
    // The sample precision, then the height and the width.
    const std::vector<std::uint8_t> frame = walk.Payload(5);
    if (frame.size() < 5) return std::nullopt;
    const int height = frame[1] << 8 | frame[2];
    const int width = frame[3] << 8 | frame[4];
    if (height == 0 || width == 0) return std::nullopt;
    return PictureDimensions{width, height, PictureType::Jpeg};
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
    return PictureDimensions{read.header->width, read.header->height, PictureType::Bitmap};
  }
  const std::pair<std::optional<HeaderSize> (*)(version::ByteSource&), PictureType> others[] = {
      {PngHeaderSize, PictureType::Png},
      {WebPHeaderSize, PictureType::WebP},
      {TiffHeaderSize, PictureType::Tiff},
      {HeifHeaderSize, PictureType::Heif},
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
