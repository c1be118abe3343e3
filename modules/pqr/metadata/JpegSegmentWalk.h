// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/core/version/ByteSource.h"
#include "common/core/version/ByteStream.h"

namespace kv {

// Walks the segments of a JPEG file from after its start marker, reading the
// file front to back a small block at a time: the reads and the time grow
// with the length of the head walked, whatever the count of its segments.
// Fill bytes and the markers that stand alone are passed over. The one walk
// of the picture header reader and the metadata reader.
class JpegSegmentWalk {
 public:
  struct Segment {
    std::uint8_t marker = 0;
    std::uint64_t payloadLength = 0;  // the bytes after its two length bytes
  };

  explicit JpegSegmentWalk(version::ByteSource& source);

  // The next segment with a length of its own, what is left of the one
  // before skipped unread. Nothing at the end of the picture or where the
  // walk cannot go on. The start of a scan (DA), which ends the head, comes
  // as soon as its marker is read, its length unread and its payload empty;
  // the walk goes no further.
  std::optional<Segment> Next();
  // True when Next gave nothing because the file ends or breaks off inside
  // its head: no marker where one belongs, a length below 2, a segment
  // running past the end, or a read the source refused.
  bool Broken() const { return broken_; }
  // Up to count bytes more of the current segment's payload: fewer where the
  // segment or the source ends.
  std::vector<std::uint8_t> Payload(std::uint64_t count);

 private:
  std::optional<Segment> Stop(bool broken);

  version::ByteStream in_;
  std::uint64_t left_ = 0;  // of the current payload, the bytes not yet read
  bool broken_ = false;
};

}  // namespace kv
