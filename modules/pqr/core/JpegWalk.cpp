// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/JpegWalk.h"

namespace kv {
namespace {

constexpr int kStartOfScan = 0xDA;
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

JpegPiece JpegWalk::Next() {
  if (ended_) return {JpegPiece::Kind::End, 0, in_.Position(), 0, ending_};
  if (!started_) {
    started_ = true;
    if (in_.Byte() != 0xFF || in_.Byte() != 0xD8) return Finish(JpegPiece::Ending::Broken);
    return {JpegPiece::Kind::Segment, 0xD8, 0, 2};
  }
  return inScan_ ? CodedData() : NextSegment();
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
  int marker = pendingMarker_;
  std::uint64_t offset = pendingOffset_;
  pendingMarker_ = -1;
  while (marker < 0) {
    int byte = in_.Byte();
    while (byte >= 0 && byte != 0xFF) byte = in_.Byte();  // stray bytes
    while (byte == 0xFF) byte = in_.Byte();
    if (byte < 0) return Finish(JpegPiece::Ending::CutShort);
    if (byte != 0x00) {  // 0xFF 0x00 outside coded data is stray too
      marker = byte;
      offset = in_.Position() - 2;
    }
  }
  if (marker == kEndOfImage) {
    ended_ = true;
    ending_ = JpegPiece::Ending::Complete;
    return {JpegPiece::Kind::Segment, std::uint8_t(marker), offset, 2};
  }
  if (StandsAlone(marker)) return {JpegPiece::Kind::Segment, std::uint8_t(marker), offset, 2};
  const int high = in_.Byte(), low = in_.Byte();
  if (high < 0 || low < 0) return Finish(JpegPiece::Ending::CutShort);
  const std::uint64_t length = std::uint64_t(high) << 8 | std::uint64_t(low);
  if (length < 2) return Finish(JpegPiece::Ending::Broken);
  if (!in_.Skip(length - 2)) return Finish(JpegPiece::Ending::CutShort);
  inScan_ = marker == kStartOfScan;
  return {JpegPiece::Kind::Segment, std::uint8_t(marker), offset, 2 + length};
}

}  // namespace kv
