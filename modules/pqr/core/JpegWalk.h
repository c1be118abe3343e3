// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "common/core/version/ByteSource.h"
#include "common/core/version/ByteStream.h"

namespace kv {

inline constexpr std::uint8_t kJpegStartOfScan = 0xDA;

// Start-of-frame markers: C0 to CF except DHT (C4), JPG (C8) and DAC (CC).
inline bool IsJpegFrameMarker(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// One piece of a JPEG in file order: a marker segment, the coded data of a
// scan, or the end of the walk.
struct JpegPiece {
  enum class Kind {
    Segment,      // a marker, with its length bytes and payload when it has them
    CutSegment,   // a segment the file ends inside, its length bytes or its payload; the walk ends after it
    EntropyData,  // the coded data after a scan header, restart markers included
    End,
  };
  // Why the walk ended.
  enum class Ending {
    Complete,  // at the end-of-image marker
    CutShort,  // the bytes ran out before it
    Broken,    // a segment's length is less than its length field
  };
  Kind kind = Kind::End;
  std::uint8_t marker = 0;   // a segment's marker, the byte after 0xFF
  std::uint64_t offset = 0;  // a segment's from its 0xFF on
  std::uint64_t length = 0;  // a cut segment's as far as it claims
  Ending ending = Ending::Complete;  // for End
  // Bytes that belong to no segment came before this one (fill bytes aside):
  // a decoder passes over them, a reader of the head takes them for damage.
  bool afterStrayBytes = false;
};

// A walk of the head alone skips most of what it passes: in blocks this
// small, each skip fetches a few hundred bytes, not a large block.
inline constexpr std::uint64_t kJpegHeadBlockBytes = 256;

// Walks a JPEG's segments and coded data from its start-of-image marker on,
// a block at a time, so the walk holds a block whatever the file's size and
// its reads grow with the length walked, whatever the count of segments.
// Segments are passed over by their lengths, unread but for what Payload
// asks for; coded data is read through for the marker that ends it. Bytes
// between segments that belong to none (stray bytes, fill bytes before a
// marker) are in no piece; nothing past the end-of-image marker is read.
class JpegWalk {
 public:
  explicit JpegWalk(version::ByteSource& source, std::uint64_t blockBytes = 64 * 1024)
      : source_(source), in_(source, 0, blockBytes) {}
  // The next piece; End from the end of the walk on.
  JpegPiece Next();
  // Up to count bytes more of the current segment's payload, after its
  // length bytes: fewer where the segment or the file ends.
  std::vector<std::uint8_t> Payload(std::uint64_t count);

 private:
  JpegPiece Finish(JpegPiece::Ending ending);
  JpegPiece Cut(JpegPiece segment);
  JpegPiece CodedData();
  JpegPiece NextSegment();

  version::ByteSource& source_;
  version::ByteStream in_;
  std::uint64_t left_ = 0;  // of the current segment's payload, the bytes not read
  bool started_ = false;
  bool inScan_ = false;   // coded data comes next
  int pendingMarker_ = -1;  // the marker that ended coded data, read already
  std::uint64_t pendingOffset_ = 0;
  bool ended_ = false;
  JpegPiece::Ending ending_ = JpegPiece::Ending::Complete;
};

}  // namespace kv
