// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "modules/pqr/core/PictureHeader.h"
#include "modules/pqr/core/PictureTypes.h"

namespace {

using kv::PictureKind;

// Takes the lowest bytes of v, highest first: BigEndian(70000, 4) is 00 01 11 70. Bits beyond the
// count are dropped silently, so the count must be large enough for the value.
std::string BigEndian(unsigned long long v, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string LittleEndian(unsigned long long v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The eight fixed bytes are the PNG signature. An IHDR chunk has a length of 13; the parameter is
// there to state a wrong one. The five bytes after the sides and the zero checksum are fillers, so
// the reader is expected to take the size without checking them.
std::string Png(unsigned long long width, unsigned long long height, int length = 13) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + BigEndian(length, 4) + "IHDR" + BigEndian(width, 4) +
         BigEndian(height, 4) + std::string(5, '\x08') + std::string(4, '\0');
}

// The RIFF size counts the word WEBP and the chunk, but not the eight bytes before them.
std::string Riff(const std::string& chunk) { return "RIFF" + LittleEndian(4 + chunk.size(), 4) + "WEBP" + chunk; }
std::string WebPExtended(int width, int height) {
  // The canvas sides are stored less one in three bytes, so 1 << 24 goes in as FF FF FF, the
  // largest they can hold.
  return Riff("VP8X" + LittleEndian(10, 4) + std::string(4, '\0') + LittleEndian(width - 1, 3) +
              LittleEndian(height - 1, 3));
}
std::string WebPLossless(int width, int height) {
  // After the signature byte 2F both sides share 32 bits, 14 for each and stored less one: a
  // height of 16384 becomes 0x3FFF and fills its field.
  return Riff("VP8L" + LittleEndian(5, 4) + "\x2F" + LittleEndian((width - 1) | (height - 1) << 14, 4));
}
std::string WebPLossy(int width, int height, char startCode = '\x9D') {
  // The sides follow a three-byte frame tag and the start code 9D 01 2A. Their low 14 bits are the
  // size and the top two a scaling hint, so 640 | 0xC000 must still read as 640.
  return Riff("VP8 " + LittleEndian(10, 4) + std::string(3, '\0') + startCode + "\x01\x2A" +
              LittleEndian(width, 2) + LittleEndian(height, 2));
}

struct Entry {
  int tag, type;
  unsigned long long value;
};
std::string Tiff(bool bigEndian, std::initializer_list<Entry> entries) {
  const auto n = [&](unsigned long long v, int bytes) { return bigEndian ? BigEndian(v, bytes) : LittleEndian(v, bytes); };
  std::string s = std::string(bigEndian ? "MM" : "II") + n(42, 2) + n(8, 4) + n(entries.size(), 2);
  // An entry takes 12 bytes: tag, type, a count of 1 and four bytes for the value. A short (type
  // 3) sits in the first two of those four in either byte order; written as a big-endian long, 6
  // would be 00 00 00 06 and read back as a short of 0.
  for (const Entry& e : entries)
    s += n(e.tag, 2) + n(e.type, 2) + n(1, 4) + (e.type == 3 ? n(e.value, 2) + std::string(2, '\0') : n(e.value, 4));
  return s + n(0, 4);
}

std::string Box(const std::string& type, const std::string& body) { return BigEndian(8 + body.size(), 4) + type + body; }
std::string Ispe(unsigned long long width, unsigned long long height) {
  return Box("ispe", std::string(4, '\0') + BigEndian(width, 4) + BigEndian(height, 4));
}
// A file-type box, a media data box before the metadata (as some writers
// put it), and the item properties holding the given sizes.
std::string Heif(const std::string& brand, const std::string& properties) {
  // The file-type box comes to 20 bytes, so the media data box begins at offset 20, where a case
  // below changes its length. The compatible brand mif1 stays whatever the main brand is, so an
  // unknown main brand must be turned down in spite of it. The colr box makes the reader step over
  // a property that is no size.
  return Box("ftyp", brand + std::string(4, '\0') + "mif1") + Box("mdat", std::string(100, '\x55')) +
         Box("meta", std::string(4, '\0') + Box("hdlr", std::string(24, '\0')) +
                         Box("iprp", Box("ipco", Box("colr", "nclx1234") + properties)));
}

std::optional<kv::PictureDimensions> Read(const std::string& bytes) {
  kv::version::MemorySource source({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  return kv::ReadPictureDimensions(source);
}

TEST(ReadPictureDimensions, FromEachFormatsOwnHeader) {
  // The broken headers are changed by offset. In the PNG, 12 is the chunk type, after the
  // signature and length; in the WebP, 20 is the first byte of the chunk's data, after 12 bytes of
  // RIFF header and 8 of chunk header; in the TIFF, 4 is the directory's offset and 8 its entry
  // count.
  const struct {
    const char* what;
    std::string bytes;
    int width, height;  // 0: nothing
    PictureKind kind;
  } cases[] = {
      {"PNG", Png(4032, 3024), 4032, 3024, PictureKind::Png},
      {"WebP with a canvas chunk", WebPExtended(16383, 9000), 16383, 9000, PictureKind::WebP},
      {"WebP canvas of the largest sides", WebPExtended(1 << 24, 1 << 24), 1 << 24, 1 << 24, PictureKind::WebP},
      {"lossless WebP", WebPLossless(1000, 16384), 1000, 16384, PictureKind::WebP},
      {"lossy WebP", WebPLossy(640, 480), 640, 480, PictureKind::WebP},
      {"lossy WebP with scaling bits", WebPLossy(640 | 0xC000, 480 | 0x4000), 640, 480, PictureKind::WebP},
      {"TIFF, Intel order, short sides", Tiff(false, {{0x100, 3, 3000}, {0x101, 3, 2000}}), 3000, 2000,
       PictureKind::Tiff},
      {"TIFF, Motorola order, long sides", Tiff(true, {{0x100, 4, 70000}, {0x101, 4, 5}}), 70000, 5,
       PictureKind::Tiff},
      {"TIFF whose first picture is the full one", Tiff(false, {{0xFE, 4, 0}, {0x100, 3, 8}, {0x101, 3, 6}}), 8, 6,
       PictureKind::Tiff},
      {"HEIF: the primary picture is the largest", Heif("heic", Ispe(512, 512) + Ispe(4032, 3024) + Ispe(320, 240)),
       4032, 3024, PictureKind::Heif},
      {"AVIF", Heif("avif", Ispe(1920, 1080)), 1920, 1080, PictureKind::Heif},
      // Broken or hostile headers give nothing.
      {"PNG whose first chunk is not IHDR", Png(16, 16).replace(12, 4, "IDAT"), 0, 0, {}},
      {"PNG header of the wrong length", Png(16, 16, 12), 0, 0, {}},
      {"PNG of width 0", Png(0, 16), 0, 0, {}},
      {"PNG wider than PNG allows", Png(0x80000000ull, 16), 0, 0, {}},
      {"PNG cut inside its header", Png(16, 16).substr(0, 20), 0, 0, {}},
      {"WebP of an unknown chunk", Riff("VP9 " + std::string(20, '\0')), 0, 0, {}},
      {"lossless WebP without its signature", WebPLossless(8, 8).replace(20, 1, "\x2E"), 0, 0, {}},
      {"lossy WebP without its start code", WebPLossy(8, 8, '\x9C'), 0, 0, {}},
      {"lossy WebP of width 0", WebPLossy(0, 8), 0, 0, {}},
      {"WebP cut inside its chunk", WebPExtended(8, 8).substr(0, 26), 0, 0, {}},
      {"TIFF whose first picture is a reduced one (a raw file's thumbnail)",
       Tiff(false, {{0xFE, 4, 1}, {0x100, 3, 160}, {0x101, 3, 120}}), 0, 0, {}},
      {"TIFF without a length", Tiff(false, {{0x100, 3, 160}}), 0, 0, {}},
      {"TIFF sides beyond an int", Tiff(true, {{0x100, 4, 0xFFFFFFFF}, {0x101, 4, 10}}), 0, 0, {}},
      {"TIFF directory beyond the file", Tiff(false, {}).replace(4, 4, LittleEndian(1u << 30, 4)), 0, 0, {}},
      {"TIFF with more entries than the file holds", Tiff(false, {{0x100, 3, 1}}).replace(8, 2, "\xFF\xFF"), 0, 0,
       {}},
      {"HEIF of an unknown brand", Heif("qt  ", Ispe(8, 8)), 0, 0, {}},
      {"HEIF without sizes", Heif("heic", ""), 0, 0, {}},
      {"HEIF whose only size is 0", Heif("heic", Ispe(0, 3024)), 0, 0, {}},
      {"HEIF box longer than the file", Heif("heic", Ispe(8, 8)).replace(20, 4, BigEndian(0x7FFFFFFF, 4)), 0, 0,
       {}},
      {"HEIF size box cut inside", Heif("heic", Box("ispe", std::string(4, '\0') + BigEndian(8, 4))), 0, 0, {}},
      {"HEIF box claiming a length below its own header", Heif("heic", BigEndian(4, 4) + "ispe"), 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto found = Read(c.bytes);
    // A height of 0 marks the cases that expect nothing. The message reads found only when the
    // expectation fails, and then it has a value.
    if (c.height == 0) {
      EXPECT_FALSE(found.has_value()) << found->width << " x " << found->height;
      continue;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->width, c.width);
    EXPECT_EQ(found->height, c.height);
    EXPECT_EQ(found->kind, c.kind);
  }
}

// Every cut of every header, and every header with one byte flipped, reads
// without going outside the bytes (the sanitizers watch) and never as a size of 0.
TEST(ReadPictureDimensions, CutOrFlippedHeadersAreReadSafely) {
  for (const std::string& header :
       {Png(16, 16), WebPExtended(8, 8), WebPLossless(8, 8), WebPLossy(8, 8),
        Tiff(true, {{0xFE, 4, 0}, {0x100, 3, 8}, {0x101, 3, 6}}), Heif("avif", Ispe(8, 6) + Ispe(2, 2))}) {
    for (std::size_t length = 0; length < header.size(); ++length) {
      const auto found = Read(header.substr(0, length));
      // Two sides of 2^24 are possible, and their product overflows an int, hence the 64 bits.
      if (found) EXPECT_GT(std::int64_t(found->width) * found->height, 0);
    }
    for (std::size_t at = 0; at < header.size(); ++at) {
      for (const char flip : {'\xFF', '\x80', '\x01'}) {
        std::string flipped = header;
        // Exclusive or changes the byte whatever it held: FF inverts all of it, 80 its top bit and
        // 01 its lowest. The fresh copy keeps the change to one byte at a time.
        flipped[at] = static_cast<char>(flipped[at] ^ flip);
        const auto found = Read(flipped);
        if (found) EXPECT_GT(std::int64_t(found->width) * found->height, 0);
      }
    }
  }
}

// The headers of the real files, which the metadata's sizes must agree with.
TEST(ReadPictureDimensions, OfRealFilesInEachFormat) {
  const struct {
    const char* file;
    int width, height;  // 0: a raw file whose first picture is its thumbnail
  } files[] = {
      {"PNG.png", 16, 16},         {"RIFF.webp", 1, 1}, {"QuickTime.heic", 1596, 1064},
      {"ExifTool.tif", 160, 120},  {"Nikon.nef", 0, 0}, {"DNG.dng", 0, 0},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    std::ifstream in(std::string(KV_PICTURES_DIR) + "/formats/" + f.file, std::ios::binary);
    // Without this a missing file would read as empty, and the raw files, which expect nothing,
    // would pass.
    ASSERT_TRUE(in);
    const auto found = Read(std::string(std::istreambuf_iterator<char>(in), {}));
    if (f.width == 0) {
      EXPECT_FALSE(found.has_value());
      continue;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->width, f.width);
    EXPECT_EQ(found->height, f.height);
  }
}

TEST(PictureTypeOf, TellsTheTypeByTheExtension) {
  using kv::PictureType;
  // The ending after the last dot decides, in upper or lower case: a.jpg.gz is no picture, a dot
  // in a folder's name does not count, and a bare png has no ending.
  const std::pair<const char*, std::optional<PictureType>> cases[] = {
      {"a.jpg", PictureType::Jpeg},        {"/x/A.JPEG", PictureType::Jpeg},     {"b.Bmp", PictureType::Bitmap},
      {"shot.png", PictureType::Png},      {"web.WebP", PictureType::WebP},      {"scan.tiff", PictureType::Tiff},
      {"scan.TIF", PictureType::Tiff},     {"IMG_1.HEIC", PictureType::Heif},    {"x.heif", PictureType::Heif},
      {"x.avif", PictureType::Heif},       {"IMG_2.CR3", PictureType::Raw},      {"DSC.nef", PictureType::Raw},
      {"P.rw2", PictureType::Raw},         {"d.DNG", PictureType::Raw},          {"notes.txt", std::nullopt},
      {"/pics.png/readme", std::nullopt},  {"png", std::nullopt},                {"a.jpg.gz", std::nullopt},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(kv::PictureTypeOf(name), type) << name;
}

TEST(FullPictureSize, RawFilesTakeTheMetadatasOthersTheirHeaders) {
  using kv::PictureType;
  // The two sizes differ in both sides, so the result tells which one was taken.
  const kv::PictureSize header{1536, 1024}, stated{3456, 2304};
  const auto same = [](std::optional<kv::PictureSize> a, std::optional<kv::PictureSize> b) {
    return a.has_value() == b.has_value() && (!a || (a->width == b->width && a->height == b->height));
  };
  // A raw file falls back on the header's size when the metadata states none. The TIFF and HEIF
  // cases do not borrow the metadata's, even where the header gives nothing.
  EXPECT_TRUE(same(kv::FullPictureSize(PictureType::Raw, header, stated), stated));
  EXPECT_TRUE(same(kv::FullPictureSize(PictureType::Raw, header, std::nullopt), header));
  EXPECT_TRUE(same(kv::FullPictureSize(PictureType::Raw, std::nullopt, std::nullopt), std::nullopt));
  EXPECT_TRUE(same(kv::FullPictureSize(PictureType::Tiff, header, stated), header));
  EXPECT_TRUE(same(kv::FullPictureSize(PictureType::Heif, std::nullopt, stated), std::nullopt));
}

}  // namespace
