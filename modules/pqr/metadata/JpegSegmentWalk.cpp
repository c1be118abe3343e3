// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/JpegSegmentWalk.h"

#include <algorithm>

namespace kv {
namespace {

constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr int kEndOfImage = 0xD9;

// A walk skips most of what it passes, so each skip fetches a few hundred
// bytes, not a large block.
constexpr std::uint64_t kBlockBytes = 256;

// The markers without a length: TEM, the restarts and the start of the picture.
bool StandsAlone(int marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

}  // namespace

JpegSegmentWalk::JpegSegmentWalk(version::ByteSource& source) : in_(source, 2, kBlockBytes) {}

std::optional<JpegSegmentWalk::Segment> JpegSegmentWalk::Stop(bool broken) {
  broken_ = broken;
  return std::nullopt;
}

std::optional<JpegSegmentWalk::Segment> JpegSegmentWalk::Next() {
  if (!in_.Skip(left_)) return Stop(true);
  left_ = 0;
  for (;;) {
    int marker = in_.Byte();
    if (marker != 0xFF) return Stop(true);
    while (marker == 0xFF) marker = in_.Byte();  // fill bytes
    if (marker < 0) return Stop(true);
    if (marker == kEndOfImage) return Stop(false);
    if (StandsAlone(marker)) continue;
    // The head ends here; what follows is the scan's, whether whole or cut.
    if (marker == kStartOfScan) return Segment{kStartOfScan, 0};
    const int high = in_.Byte(), low = in_.Byte();
    if (high < 0 || low < 0) return Stop(true);
    const unsigned length = static_cast<unsigned>(high << 8 | low);
    if (length < 2) return Stop(true);
    left_ = length - 2;
    return Segment{static_cast<std::uint8_t>(marker), left_};
  }
}

std::vector<std::uint8_t> JpegSegmentWalk::Payload(std::uint64_t count) {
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

}  // namespace kv
