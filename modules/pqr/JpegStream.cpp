// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/JpegStream.h"

#include <algorithm>
#include <cstring>

namespace {

// Not a segment the file ends inside: the stream ends where the file does.
bool DecoderNeeds(const kv::JpegPiece& piece) {
  if (piece.kind == kv::JpegPiece::Kind::EntropyData) return true;
  if (piece.kind != kv::JpegPiece::Kind::Segment) return false;
  const std::uint8_t m = piece.marker;
  const bool application = m >= 0xE0 && m <= 0xEF;
  return !(m == 0xFE || (application && m != 0xE0 && m != 0xEE));
}

}  // namespace

qint64 TkvJpegStream::readData(char* data, qint64 maxSize) {
  qint64 given = 0;
  while (given < maxSize && !failed_) {
    if (left_ == 0) {
      const kv::JpegPiece piece = walk_.Next();
      if (piece.kind == kv::JpegPiece::Kind::End) break;
      if (!DecoderNeeds(piece)) continue;
      at_ = piece.offset;
      left_ = piece.length;
      continue;
    }
    const std::uint64_t count = std::min<std::uint64_t>(left_, static_cast<std::uint64_t>(maxSize - given));
    const auto bytes = source_.Read(at_, count);
    if (!bytes) {
      failed_ = true;
      break;
    }
    std::memcpy(data + given, bytes->data(), bytes->size());
    given += static_cast<qint64>(count);
    at_ += count;
    left_ -= count;
  }
  return given;
}
