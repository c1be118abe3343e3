// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/JpegWalk.h"

#include <algorithm>

namespace kv {
namespace {

constexpr int kEndOfImage = 0xD9;

bool IsRestart(int marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Markers that stand alone, without length bytes: TEM, the restarts, SOI and EOI.
bool StandsAlone(int marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9); }

}  // namespace

JpegPiece JpegWalk::Finish(JpegPiece::Ending ending) {
  ended_ = true;
  ending_ = ending;
  return Next();
}

// A segment the file ends inside, as far as it goes: the walk's last piece.
JpegPiece JpegWalk::Cut(JpegPiece segment) {
  segment.kind = JpegPiece::Kind::CutSegment;
  ended_ = true;
  ending_ = JpegPiece::Ending::CutShort;
  return segment;
}

JpegPiece JpegWalk::Next() {
  if (ended_) return {JpegPiece::Kind::End, 0, in_.Position(), 0, ending_};
  if (!started_) {
    started_ = true;
    if (in_.Byte() != 0xFF || in_.Byte() != 0xD8) return Finish(JpegPiece::Ending::Broken);
    return {JpegPiece::Kind::Segment, 0xD8, 0, 2};
  }
  // Within the file: a segment that runs past its end has ended the walk.
  in_.Skip(left_);
  left_ = 0;
  return inScan_ ? CodedData() : NextSegment();
}

std::vector<std::uint8_t> JpegWalk::Payload(std::uint64_t count) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(std::min(count, left_)));
  while (bytes.size() < count && left_ > 0) {
    const int byte = in_.Byte();
    if (byte < 0) break;
    bytes.push_back(static_cast<std::uint8_t>(byte));
    --left_;
  }
  return bytes;
}

// Coded data runs to the first 0xFF that is neither stuffing (0xFF 0x00) nor
// a restart marker; 0xFF bytes in a row are fill before whatever follows.
JpegPiece JpegWalk::CodedData() {
  inScan_ = false;
  const std::uint64_t start = in_.Position();
  for (;;) {
    int byte = in_.Byte();
    if (byte < 0) {
      ended_ = true;
      ending_ = JpegPiece::Ending::CutShort;
      return {JpegPiece::Kind::EntropyData, 0, start, in_.Position() - start};
    }
    if (byte != 0xFF) continue;
    const std::uint64_t end = in_.Position() - 1;
    do byte = in_.Byte();
    while (byte == 0xFF);
    if (byte < 0) {
      ended_ = true;
      ending_ = JpegPiece::Ending::CutShort;
      return {JpegPiece::Kind::EntropyData, 0, start, end - start};
    }
    if (byte == 0x00 || IsRestart(byte)) continue;
    pendingMarker_ = byte;
    pendingOffset_ = in_.Position() - 2;
    return {JpegPiece::Kind::EntropyData, 0, start, end - start};
  }
}

JpegPiece JpegWalk::NextSegment() {
  JpegPiece piece{JpegPiece::Kind::Segment, 0, pendingOffset_, 2};
  int marker = pendingMarker_;
  pendingMarker_ = -1;
  while (marker < 0) {
    int byte = in_.Byte();
    for (; byte >= 0 && byte != 0xFF; byte = in_.Byte()) piece.afterStrayBytes = true;
    while (byte == 0xFF) byte = in_.Byte();
    if (byte < 0) return Finish(JpegPiece::Ending::CutShort);
    if (byte == 0x00) {  // 0xFF 0x00 outside coded data is stray too
      piece.afterStrayBytes = true;
    } else {
      marker = byte;
      piece.offset = in_.Position() - 2;
    }
  }
  piece.marker = std::uint8_t(marker);
  if (marker == kEndOfImage) {
    ended_ = true;
    ending_ = JpegPiece::Ending::Complete;
    return piece;
  }
  if (StandsAlone(marker)) return piece;
  const int high = in_.Byte(), low = in_.Byte();
  if (high < 0 || low < 0) return Cut(piece);
  const std::uint64_t length = std::uint64_t(high) << 8 | std::uint64_t(low);
  if (length < 2) return Finish(JpegPiece::Ending::Broken);
  piece.length = 2 + length;
  left_ = length - 2;
  if (left_ > source_.Size() - in_.Position()) return Cut(piece);
  inScan_ = marker == kJpegStartOfScan;
  return piece;
}

}  // namespace kv
