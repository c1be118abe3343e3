// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "common/core/version/ByteSource.h"
#include "common/core/version/ByteStream.h"

namespace kv {

// One piece of a JPEG in file order: a marker segment, the coded data of a
// scan, or the end of the walk.
struct JpegPiece {
  enum class Kind {
    Segment,      // a marker, with its length bytes and payload when it has them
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
  std::uint64_t length = 0;
  Ending ending = Ending::Complete;  // for End
};

// Walks a JPEG's segments and coded data from its start-of-image marker on,
// a block at a time, so the walk holds a block whatever the file's size.
// Segments are passed over by their lengths; coded data is read through for
// the marker that ends it. Bytes between segments that belong to none (stray
// bytes, fill bytes before a marker) are in no piece; nothing past the
// end-of-image marker is read.
class JpegWalk {
 public:
  explicit JpegWalk(version::ByteSource& source) : in_(source, 0) {}
  // The next piece; End from the end of the walk on.
  JpegPiece Next();

 private:
  JpegPiece Finish(JpegPiece::Ending ending);
  JpegPiece CodedData();
  JpegPiece NextSegment();

  version::ByteStream in_;
  bool started_ = false;
  bool inScan_ = false;   // coded data comes next
  int pendingMarker_ = -1;  // the marker that ended coded data, read already
  std::uint64_t pendingOffset_ = 0;
  bool ended_ = false;
  JpegPiece::Ending ending_ = JpegPiece::Ending::Complete;
};

}  // namespace kv
