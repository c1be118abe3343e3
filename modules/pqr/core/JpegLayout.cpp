// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/JpegLayout.h"

#include <algorithm>

namespace kv {
namespace {

bool IsProgressive(int marker) { return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE; }

std::optional<JpegFrame> FrameOf(const std::vector<std::uint8_t>& p, std::uint8_t marker) {
  if (p.size() < 6) return std::nullopt;
  JpegFrame frame;
  frame.marker = marker;
  frame.precision = p[0];
  frame.height = p[1] << 8 | p[2];
  frame.width = p[3] << 8 | p[4];
  const std::size_t count = p[5];
  if (frame.width == 0 || frame.height == 0 || count == 0 || p.size() < 6 + 3 * count) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    const int factors = p[6 + 3 * i + 1];
    const JpegFrame::Sampling sampling{factors >> 4, factors & 0x0F};
    if (sampling.horizontal < 1 || sampling.horizontal > 4 || sampling.vertical < 1 || sampling.vertical > 4)
      return std::nullopt;
    frame.components.push_back(sampling);
  }
  return frame;
}

std::uint64_t CeilDivide(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }
std::uint64_t RoundUp(std::uint64_t a, std::uint64_t b) { return CeilDivide(a, b) * b; }

}  // namespace

JpegLayout ReadJpegLayout(version::ByteSource& source, int scanLimit) {
  JpegLayout layout;
  JpegWalk walk(source);
  for (JpegPiece piece = walk.Next(); piece.kind != JpegPiece::Kind::End; piece = walk.Next()) {
    if (piece.kind != JpegPiece::Kind::Segment || piece.length < 4) continue;
    if (IsJpegFrameMarker(piece.marker) && !layout.frame && layout.scans == 0) {
      const std::vector<std::uint8_t> payload = walk.Payload(piece.length - 4);
      if (payload.size() < piece.length - 4 || !(layout.frame = FrameOf(payload, piece.marker))) return layout;
    } else if (piece.marker == kJpegStartOfScan) {
      if (++layout.scans > scanLimit) return layout;
      if (layout.scans == 1) {
        const std::vector<std::uint8_t> count = walk.Payload(1);
        layout.firstScanComponents = count.empty() ? 0 : count[0];
      }
    }
  }
  layout.ending = walk.Next().ending;
  return layout;
}

std::uint64_t JpegCoefficientBytes(const JpegLayout& layout) {
  if (!layout.frame) return 0;
  const JpegFrame& frame = *layout.frame;
  const auto components = static_cast<int>(frame.components.size());
  if (!IsProgressive(frame.marker) && layout.firstScanComponents >= components) return 0;
  int maxH = 1, maxV = 1;
  for (const JpegFrame::Sampling& s : frame.components) {
    maxH = std::max(maxH, s.horizontal);
    maxV = std::max(maxV, s.vertical);
  }
  // As libjpeg sizes each component's block array: its share of the picture
  // in blocks, rounded up to whole units of its sampling.
  std::uint64_t blocks = 0;
  for (const JpegFrame::Sampling& s : frame.components) {
    const std::uint64_t wide = CeilDivide(std::uint64_t(frame.width) * s.horizontal, std::uint64_t(maxH) * 8);
    const std::uint64_t high = CeilDivide(std::uint64_t(frame.height) * s.vertical, std::uint64_t(maxV) * 8);
    blocks += RoundUp(wide, s.horizontal) * RoundUp(high, s.vertical);
  }
  return blocks * 64 * 2;
}

}  // namespace kv
