// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "modules/pqr/core/JpegWalk.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Bytes kStart{0xFF, 0xD8};
const Bytes kEnd{0xFF, 0xD9};
// An APP0 segment of two payload bytes, and a scan header of one.
const Bytes kApp0{0xFF, 0xE0, 0x00, 0x04, 'J', 'F'};
const Bytes kScan{0xFF, 0xDA, 0x00, 0x03, 0x01};

// The walk as text: each piece as its kind ("S" a segment, "C" a cut
// segment, "D" coded data) and marker, "!" before one after stray bytes;
// then how it ended.
std::string Walked(const Bytes& bytes) {
  kv::version::MemorySource source({bytes.data(), bytes.size()});
  kv::JpegWalk walk(source, 4);
  std::string pieces;
  for (kv::JpegPiece piece = walk.Next();; piece = walk.Next()) {
    if (piece.kind == kv::JpegPiece::Kind::End) {
      const char* endings[] = {"complete", "cut short", "broken"};
      return pieces + endings[static_cast<int>(piece.ending)];
    }
    char text[16];
    if (piece.kind == kv::JpegPiece::Kind::EntropyData) {
      std::snprintf(text, sizeof text, "D%llu ", static_cast<unsigned long long>(piece.length));
    } else {
      std::snprintf(text, sizeof text, "%s%c%02X ", piece.afterStrayBytes ? "!" : "",
                    piece.kind == kv::JpegPiece::Kind::CutSegment ? 'C' : 'S', piece.marker);
    }
    pieces += text;
  }
}

TEST(JpegWalk, GivesThePiecesInFileOrderAndHowTheWalkEnded) {
  const struct {
    const char* what;
    Bytes bytes;
    std::string walked;
  } cases[] = {
      {"segments, a scan and its data", kStart + kApp0 + kScan + Bytes{0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56} + kEnd,
       "SD8 SE0 SDA D7 SD9 complete"},
      {"fill bytes before a marker", kStart + Bytes{0xFF, 0xFF} + kApp0 + kEnd, "SD8 SE0 SD9 complete"},
      {"markers without a length", kStart + Bytes{0xFF, 0x01, 0xFF, 0xD3} + kApp0 + kEnd,
       "SD8 S01 SD3 SE0 SD9 complete"},
      {"stray bytes before a segment", kStart + Bytes{0x12, 0x34} + kApp0 + kEnd, "SD8 !SE0 SD9 complete"},
      {"0xFF 0x00 outside coded data", kStart + kApp0 + Bytes{0xFF, 0x00} + kEnd, "SD8 SE0 !SD9 complete"},
      {"nothing read past the end", kStart + kEnd + kApp0, "SD8 SD9 complete"},
      {"no end marker", kStart + kApp0, "SD8 SE0 cut short"},
      {"cut in coded data", kStart + kScan + Bytes{0x12, 0x34}, "SD8 SDA D2 cut short"},
      {"cut in a payload", kStart + Bytes{0xFF, 0xE1, 0x00, 0x10, 'E', 'x'}, "SD8 CE1 cut short"},
      {"cut in the length bytes", kStart + Bytes{0xFF, 0xDA, 0x00}, "SD8 CDA cut short"},
      {"cut after a marker", kStart + Bytes{0xFF, 0xDB}, "SD8 CDB cut short"},
      {"a length of 1", kStart + Bytes{0xFF, 0xE1, 0x00, 0x01} + kEnd, "SD8 broken"},
      {"no start marker", Bytes{0xFF, 0xE0} + kEnd, "broken"},
  };
  for (const auto& c : cases) EXPECT_EQ(Walked(c.bytes), c.walked) << c.what;
}

// The payload is read as far as asked, never past the segment: the walk
// goes on from the next marker whatever was read of it.
TEST(JpegWalk, PayloadStaysInsideItsSegment) {
  const Bytes bytes = kStart + Bytes{0xFF, 0xFE, 0x00, 0x06, 'a', 'b', 'c', 'd'} + kApp0 + kEnd;
  for (const std::uint64_t first : {0, 1, 2, 4, 100}) {
    SCOPED_TRACE(first);
    kv::version::MemorySource source({bytes.data(), bytes.size()});
    kv::JpegWalk walk(source, 4);
    walk.Next();
    ASSERT_EQ(walk.Next().marker, 0xFE);
    const Bytes head = walk.Payload(first);
    EXPECT_EQ(head, Bytes(bytes.begin() + 6, bytes.begin() + 6 + std::min<std::uint64_t>(first, 4)));
    if (first >= 4) EXPECT_TRUE(walk.Payload(1).empty());
    ASSERT_EQ(walk.Next().marker, 0xE0);
    EXPECT_EQ(walk.Payload(100), Bytes({'J', 'F'}));
    EXPECT_EQ(walk.Next().marker, 0xD9);
  }
}

// A segment the file ends inside gives what the file holds of it.
TEST(JpegWalk, ACutSegmentGivesWhatTheFileHolds) {
  const Bytes bytes = kStart + Bytes{0xFF, 0xFE, 0x01, 0x00, 'x', 'y', 'z'};
  kv::version::MemorySource source({bytes.data(), bytes.size()});
  kv::JpegWalk walk(source);
  walk.Next();
  const kv::JpegPiece cut = walk.Next();
  EXPECT_EQ(cut.kind, kv::JpegPiece::Kind::CutSegment);
  EXPECT_EQ(cut.offset, 2u);
  EXPECT_EQ(cut.length, 0x102u);
  EXPECT_EQ(walk.Payload(0x100), Bytes({'x', 'y', 'z'}));
  EXPECT_EQ(walk.Next().kind, kv::JpegPiece::Kind::End);
}

}  // namespace
