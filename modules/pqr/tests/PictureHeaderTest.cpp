// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "modules/pqr/core/PictureHeader.h"
#include "modules/pqr/metadata/samples/CountingSource.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// A JPEG start, an APP0 segment, then a frame header of the given marker and size.
std::string Jpeg(int frameMarker, int width, int height, const std::string& before = "") {
  return Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06}) + "JFIF" + before +
         Bytes({0xFF, frameMarker, 0x00, 0x11, 0x08, height >> 8, height & 0xFF, width >> 8,
                width & 0xFF, 0x03}) +
         std::string(9, '\0');
}

std::string LittleEndian(long long v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string Bitmap(int headerSize, long long width, long long height) {
  const int sizeBytes = headerSize == 12 ? 2 : 4;
  return "BM" + std::string(12, '\0') + LittleEndian(headerSize, 4) +
         LittleEndian(width, sizeBytes) + LittleEndian(height, sizeBytes) + std::string(24, '\0');
}

// Empty comment segments, 4 bytes each.
std::string EmptyComments(int count) {
  std::string comments;
  for (int i = 0; i < count; ++i) comments += Bytes({0xFF, 0xFE, 0x00, 0x02});
  return comments;
}

TEST(ReadPictureDimensions, FromTheFrameOrInformationHeader) {
  const struct {
    const char* what;
    std::string bytes;
    int width, height;  // 0: nothing
  } cases[] = {
      {"baseline JPEG", Jpeg(0xC0, 4000, 3000), 4000, 3000},
      {"progressive JPEG", Jpeg(0xC2, 6000, 4000), 6000, 4000},
      {"a table segment before the frame is skipped",
       Jpeg(0xC0, 640, 480, Bytes({0xFF, 0xC4, 0x00, 0x06, 0xFF, 0xC0, 0x00, 0x11})), 640, 480},
      {"fill bytes before a marker", Jpeg(0xC1, 3, 2, Bytes({0xFF, 0xFF})), 3, 2},
      {"bitmap", Bitmap(40, 640, 480), 640, 480},
      {"top-down bitmap", Bitmap(124, 800, -600), 800, 600},
      {"bitmap with the old core header", Bitmap(12, 320, 200), 320, 200},
      {"bitmap with the OS/2 2.x header", Bitmap(64, 320, 200), 320, 200},
      {"bitmap with a 52-byte header", Bitmap(52, 33, 17), 33, 17},
      {"bitmap with a 56-byte header", Bitmap(56, 33, 17), 33, 17},
      {"top-down bitmap with the V4 header", Bitmap(108, 64, -48), 64, 48},
      {"bitmap with the V5 header", Bitmap(124, 1, 1), 1, 1},
      // Hostile or broken files give nothing.
      {"empty", "", 0, 0},
      {"text", "hello, world", 0, 0},
      {"JPEG start only", Bytes({0xFF, 0xD8}), 0, 0},
      {"scan before any frame", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}), 0, 0},
      {"end of picture before any frame", Bytes({0xFF, 0xD8, 0xFF, 0xD9}), 0, 0},
      {"segment length below two", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x01}), 0, 0},
      {"segment longer than the file", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 0x00}), 0, 0},
      // Legal, however many: the walk's cost grows with the head's length.
      {"thousands of segments before the frame", Jpeg(0xC0, 64, 48, EmptyComments(5000)), 64, 48},
      {"thousands of fill bytes", Jpeg(0xC0, 64, 48, std::string(5000, '\xFF')), 64, 48},
      {"garbage where a marker belongs", Bytes({0xFF, 0xD8, 0x12, 0x34}), 0, 0},
      // The decoder passes over stray bytes; a header reader takes them for damage.
      {"stray bytes before the frame", Jpeg(0xC0, 640, 480, Bytes({0x12, 0x34})), 0, 0},
      {"frame header cut short", Jpeg(0xC0, 4000, 3000).substr(0, 16), 0, 0},
      {"frame of width 0", Jpeg(0xC0, 0, 3000), 0, 0},
      {"frame of height 0", Jpeg(0xC0, 4000, 0), 0, 0},
      {"frame length too short for its sizes",
       Bytes({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x04, 0x08, 0x01, 0x00, 0x01, 0x00}), 0, 0},
      {"bitmap of width 0", Bitmap(40, 0, 480), 0, 0},
      {"bitmap of negative width", Bitmap(40, -640, 480), 0, 0},
      {"bitmap of height 0", Bitmap(40, 640, 0), 0, 0},
      {"bitmap with the old core header of height 0", Bitmap(12, 320, 0), 0, 0},
      {"bitmap of an unknown header size", Bitmap(20, 640, 480), 0, 0},
      {"bitmap cut short", Bitmap(40, 640, 480).substr(0, 20), 0, 0},
      {"bitmap height of the most negative value", Bitmap(40, 1, -2147483648LL), 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kv::version::MemorySource source(
        {reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()});
    const auto found = kv::ReadPictureDimensions(source);
    if (c.height == 0) {
      EXPECT_FALSE(found.has_value());
      continue;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->width, c.width);
    EXPECT_EQ(found->height, c.height);
    EXPECT_EQ(found->type, c.bytes[0] == 'B' ? kv::PictureType::Bitmap : kv::PictureType::Jpeg);
  }
}

}  // namespace

namespace {

// A JPEG of a start and then `segments` comment segments of the largest
// length, made up as it is read: a file of a quarter of a gigabyte that only
// exists as far as the reader looks. Counts what is read.
class SegmentsSource final : public kv::version::ByteSource {
 public:
  explicit SegmentsSource(std::uint64_t segments) : size_(2 + segments * kSegment) {}
  std::uint64_t Size() const override { return size_; }
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) override {
    if (!Contains(offset, length)) return std::nullopt;
    bytesRead += length;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    for (std::uint64_t i = 0; i < length; ++i) bytes[i] = ByteAt(offset + i);
    return bytes;
  }
  std::uint64_t bytesRead = 0;

 private:
  static constexpr std::uint64_t kSegment = 2 + 0xFFFF;
  static std::uint8_t ByteAt(std::uint64_t at) {
    if (at < 2) return at == 0 ? 0xFF : 0xD8;
    switch ((at - 2) % kSegment) {
      case 0: return 0xFF;
      case 1: return 0xFE;
      case 2:
      case 3: return 0xFF;
      default: return 0;
    }
  }
  std::uint64_t size_;
};

}  // namespace

// The window reads the header on its own thread: a walk over thousands of
// segments of the largest size reads a few hundred bytes each, not the file.
TEST(ReadPictureDimensions, SkippedSegmentsAreNotRead) {
  SegmentsSource source(4000);
  ASSERT_GT(source.Size(), 250'000'000u);
  EXPECT_FALSE(kv::ReadPictureDimensions(source));
  EXPECT_LT(source.bytesRead, 4000u * 1024u);
}

// 200,000 comment segments (800 KB) before the frame: the walk reads the
// head a block at a time, not a segment at a time.
TEST(ReadPictureDimensions, WalksAnyNumberOfSegmentsInBlocks) {
  const std::string bytes = Jpeg(0xC0, 150, 91, EmptyComments(200'000));
  kv::samples::CountingSource source({bytes.begin(), bytes.end()});
  const auto found = kv::ReadPictureDimensions(source);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->width, 150);
  EXPECT_EQ(found->height, 91);
  EXPECT_LT(source.reads, 200'000 / 32);
}

// The window's read on its own thread: within a budget of bytes a frame
// after a few segments is found; beyond it the reader gives nothing and the
// budget says it ran out, while a broken header within it does not.
TEST(ReadPictureDimensions, ABudgetStopsTheWalkAndSaysSo) {
  const struct {
    const char* what;
    std::string bytes;
    bool found, exhausted;
  } cases[] = {
      {"a few segments", Jpeg(0xC0, 150, 91, EmptyComments(10)), true, false},
      {"200,000 segments", Jpeg(0xC0, 150, 91, EmptyComments(200'000)), false, true},
      {"broken within the budget", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x01}), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kv::samples::CountingSource whole({c.bytes.begin(), c.bytes.end()});
    kv::version::BudgetedSource source(whole, 64 * 1024);
    EXPECT_EQ(kv::ReadPictureDimensions(source).has_value(), c.found);
    EXPECT_EQ(source.Exhausted(), c.exhausted);
  }
}
