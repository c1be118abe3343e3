// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "modules/pqr/core/PictureHeader.h"
#include "modules/pqr/core/PictureTypes.h"
#include "modules/pqr/metadata/samples/SampleHeif.h"

namespace {

using kv::PictureType;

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

using kv::samples::Bytes;
using kv::samples::ClapBox;
using kv::samples::GridHeif;
using kv::samples::HeifBytes;
using kv::samples::IrotBox;
using kv::samples::IspeBox;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes Property(const std::string& type, const std::string& body) {
  const std::string box = BigEndian(8 + body.size(), 4) + type + body;
  return Bytes(box.begin(), box.end());
}

// One picture item with these properties, as a camera's HEIF or AVIF file holds it.
std::string Heif(const std::string& brand, std::vector<Bytes> properties) {
  kv::samples::Heif heif;
  heif.brand = brand;
  heif.items.push_back({1, "hvc1", {}});
  for (std::size_t i = 1; i <= properties.size(); ++i) heif.items[0].properties.push_back(std::uint16_t(i));
  heif.properties = std::move(properties);
  return Text(HeifBytes(heif));
}

std::optional<kv::PictureDimensions> Read(const std::string& bytes) {
  kv::version::MemorySource source({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  return kv::ReadPictureDimensions(source);
}

// What was read against a case's size and type; a height of 0 means nothing is.
void ExpectFound(const std::optional<kv::PictureDimensions>& found, int width, int height, PictureType type) {
  if (height == 0) {
    EXPECT_FALSE(found.has_value()) << found->width << " x " << found->height;
    return;
  }
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->width, width);
  EXPECT_EQ(found->height, height);
  EXPECT_EQ(found->type, type);
}

TEST(ReadPictureDimensions, FromEachFormatsOwnHeader) {
  const struct {
    const char* what;
    std::string bytes;
    int width, height;  // 0: nothing
    PictureType type;
  } cases[] = {
      {"PNG", Png(4032, 3024), 4032, 3024, PictureType::Png},
      {"WebP with a canvas chunk", WebPExtended(16383, 9000), 16383, 9000, PictureType::WebP},
      {"WebP canvas of the largest sides", WebPExtended(1 << 24, 1 << 24), 1 << 24, 1 << 24, PictureType::WebP},
      {"lossless WebP", WebPLossless(1000, 16384), 1000, 16384, PictureType::WebP},
      {"lossy WebP", WebPLossy(640, 480), 640, 480, PictureType::WebP},
      {"lossy WebP with scaling bits", WebPLossy(640 | 0xC000, 480 | 0x4000), 640, 480, PictureType::WebP},
      {"TIFF, Intel order, short sides", Tiff(false, {{0x100, 3, 3000}, {0x101, 3, 2000}}), 3000, 2000,
       PictureType::Tiff},
      {"TIFF, Motorola order, long sides", Tiff(true, {{0x100, 4, 70000}, {0x101, 4, 5}}), 70000, 5, PictureType::Tiff},
      {"TIFF whose first picture is the full one", Tiff(false, {{0xFE, 4, 0}, {0x100, 3, 8}, {0x101, 3, 6}}), 8, 6,
       PictureType::Tiff},
      {"HEIF", Heif("heic", {IspeBox(4032, 3024)}), 4032, 3024, PictureType::Heif},
      {"AVIF", Heif("avif", {IspeBox(1920, 1080)}), 1920, 1080, PictureType::Heif},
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
       Tiff(false, {{0xFE, 4, 1}, {0x100, 3, 160}, {0x101, 3, 120}}),
       0,
       0,
       {}},
      {"TIFF without a length", Tiff(false, {{0x100, 3, 160}}), 0, 0, {}},
      {"TIFF sides beyond an int", Tiff(true, {{0x100, 4, 0xFFFFFFFF}, {0x101, 4, 10}}), 0, 0, {}},
      {"TIFF directory beyond the file", Tiff(false, {}).replace(4, 4, LittleEndian(1u << 30, 4)), 0, 0, {}},
      {"TIFF with more entries than the file holds", Tiff(false, {{0x100, 3, 1}}).replace(8, 2, "\xFF\xFF"), 0, 0, {}},
      {"HEIF of an unknown brand", Heif("qt  ", {IspeBox(8, 8)}), 0, 0, {}},
      {"HEIF without sizes", Heif("heic", {}), 0, 0, {}},
      {"HEIF whose only size is 0", Heif("heic", {IspeBox(0, 3024)}), 0, 0, {}},
      {"HEIF box longer than the file",
       Heif("heic", {IspeBox(8, 8)}).replace(24, 4, BigEndian(0x7FFFFFFF, 4)),
       0,
       0,
       {}},
      {"HEIF size box cut inside", Heif("heic", {Property("ispe", std::string(4, '\0') + BigEndian(8, 4))}), 0, 0, {}},
      {"HEIF box claiming a length below its own header",
       Heif("heic", {Bytes{0, 0, 0, 4, 'i', 's', 'p', 'e'}}),
       0,
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectFound(Read(c.bytes), c.width, c.height, c.type);
  }
}

// The primary item's size as it is shown: the coded size turned and cropped
// in the order its properties are listed, whatever the other items' sizes.
TEST(ReadPictureDimensions, OfAHeifPrimaryPictureAsShown) {
  using kv::samples::Heif;
  const auto with = [](std::vector<Bytes> properties, std::vector<std::uint16_t> listed) {
    Heif heif;
    heif.properties = std::move(properties);
    heif.items = {{1, "hvc1", std::move(listed)}};
    return heif;
  };
  const Bytes ispe = IspeBox(100, 60);
  Heif wide = GridHeif(4000, 3000, 1);
  wide.wideNumbers = true;
  for (kv::samples::HeifItem& item : wide.items) item.id += 70000;
  wide.primary += 70000;
  Heif secondListed = GridHeif(1000, 700, 0);
  std::swap(secondListed.items.front(), secondListed.items.back());
  const struct {
    const char* what;
    Heif heif;
    int width, height;  // 0: nothing
  } cases[] = {
      {"a grid smaller than its one tile, as heif-enc pads 64 x 48 to 64 x 64", GridHeif(64, 48, 0), 64, 48},
      {"a grid of tiles with a thumbnail", GridHeif(4032, 3024, 0), 4032, 3024},
      {"the primary item listed after the others", secondListed, 1000, 700},
      {"turned a quarter", GridHeif(128, 64, 1), 64, 128},
      {"turned half", GridHeif(128, 64, 2), 128, 64},
      {"turned three quarters", GridHeif(128, 64, 3), 64, 128},
      {"32-bit item numbers and 16-bit property indices", wide, 3000, 4000},
      {"cropped", with({ispe, ClapBox({80}, {50})}, {1, 2}), 80, 50},
      {"the coded size listed after a crop", with({ispe, ClapBox({80}, {50})}, {2, 1}), 80, 50},
      {"a crop of a half pixel rounded up", with({ispe, ClapBox({159, 2}, {99, 2})}, {1, 2}), 80, 50},
      {"cropped, then turned", with({ispe, ClapBox({80}, {50}), IrotBox(1)}, {1, 2, 3}), 50, 80},
      // Turned first, the crop's width of 80 meets a picture 60 wide.
      {"turned, then cropped", with({ispe, IrotBox(1), ClapBox({80}, {50})}, {1, 2, 3}), 60, 50},
      {"a crop moved partly off the picture keeps what lies on it", with({ispe, ClapBox({80}, {50}, {20})}, {1, 2}),
       70, 50},
      {"a crop moved up and left by fractions", with({ispe, ClapBox({80}, {50}, {-19, 2}, {-5, 2})}, {1, 2}), 80, 50},
      {"a property index of 0 names none", with({ispe, IrotBox(1)}, {0, 1, 2}), 60, 100},
      {"other items' larger sizes do not count", [] {
         Heif heif;
         heif.properties = {IspeBox(8000, 6000), IspeBox(640, 480)};
         heif.items = {{1, "hvc1", {1}}, {2, "hvc1", {2}}};
         heif.primary = 2;
         return heif;
       }(), 640, 480},
      // Broken files give nothing.
      {"a primary item that iinf does not list", [&] {
         Heif heif = with({ispe}, {1});
         heif.primary = 2;
         return heif;
       }(), 0, 0},
      {"a primary item without properties", [&] {
         Heif heif = with({ispe}, {1});
         heif.items.push_back({2, "hvc1", {}});
         heif.primary = 2;
         return heif;
       }(), 0, 0},
      {"a primary item without a size", with({ispe, IrotBox(1)}, {2}), 0, 0},
      {"a property that ipco does not hold", with({ispe}, {1, 2}), 0, 0},
      {"a crop of denominator 0", with({ispe, ClapBox({80, 0}, {50})}, {1, 2}), 0, 0},
      {"a crop whose offset's denominator is 0", with({ispe, ClapBox({80}, {50}, {0, 0})}, {1, 2}), 0, 0},
      {"a crop of no pixels", with({ispe, ClapBox({0}, {50})}, {1, 2}), 0, 0},
      {"a crop moved off the picture", with({ispe, ClapBox({80}, {50}, {400})}, {1, 2}), 0, 0},
      {"a crop cut short", with({ispe, Property("clap", std::string(28, '\1'))}, {1, 2}), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectFound(Read(Text(HeifBytes(c.heif))), c.width, c.height, PictureType::Heif);
  }
}

// Counts in the file only bound the work with the bytes that back them: an
// ipma box claiming four thousand million entries, none of them the primary
// item's, and an iinf box of more items than any real file holds.
TEST(ReadPictureDimensions, HeifCountsTheFileClaimsAreBoundedByItsBytes) {
  kv::samples::Heif many = GridHeif(64, 48, 0);
  for (std::uint32_t id = 100; id < 5000; ++id) many.items.push_back({id, "hvc1", {1}});
  EXPECT_FALSE(Read(Text(HeifBytes(many))).has_value());  // more boxes in iinf than a real file holds

  std::string claiming = Text(HeifBytes(GridHeif(64, 48, 0)));
  const std::size_t ipma = claiming.find("ipma");
  ASSERT_NE(ipma, std::string::npos);
  claiming.replace(ipma + 8, 4, "\xFF\xFF\xFF\xFF");
  ASSERT_EQ(claiming.substr(ipma + 16, 2), std::string("\0\x02", 2));  // the grid's entry, after its tile's
  claiming.replace(ipma + 16, 2, "\x7F\x7F");
  EXPECT_FALSE(Read(claiming).has_value());
}

// Every cut of every header, and every header with one byte flipped, reads
// without going outside the bytes (the sanitizers watch) and never as a size of 0.
TEST(ReadPictureDimensions, CutOrFlippedHeadersAreReadSafely) {
  for (const std::string& header :
       {Png(16, 16), WebPExtended(8, 8), WebPLossless(8, 8), WebPLossy(8, 8),
        Tiff(true, {{0xFE, 4, 0}, {0x100, 3, 8}, {0x101, 3, 6}}), Text(HeifBytes(GridHeif(8, 6, 1)))}) {
    for (std::size_t length = 0; length < header.size(); ++length) {
      const auto found = Read(header.substr(0, length));
      if (found) {
        EXPECT_GT(std::int64_t(found->width) * found->height, 0);
      }
    }
    for (std::size_t at = 0; at < header.size(); ++at) {
      for (const char flip : {'\xFF', '\x80', '\x01'}) {
        std::string flipped = header;
        flipped[at] = static_cast<char>(flipped[at] ^ flip);
        const auto found = Read(flipped);
        if (found) {
        EXPECT_GT(std::int64_t(found->width) * found->height, 0);
      }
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
  const kv::PictureSize header{1536, 1024}, stated{3456, 2304};
  const auto same = [](std::optional<kv::PictureSize> a, std::optional<kv::PictureSize> b) {
    return a.has_value() == b.has_value() && (!a || (a->width == b->width && a->height == b->height));
  };
  EXPECT_TRUE(same(kv::FullPictureSize(PictureType::Raw, header, stated), stated));
  EXPECT_TRUE(same(kv::FullPictureSize(PictureType::Raw, header, std::nullopt), header));
  EXPECT_TRUE(same(kv::FullPictureSize(PictureType::Raw, std::nullopt, std::nullopt), std::nullopt));
  EXPECT_TRUE(same(kv::FullPictureSize(PictureType::Tiff, header, stated), header));
  EXPECT_TRUE(same(kv::FullPictureSize(PictureType::Heif, std::nullopt, stated), std::nullopt));
}

}  // namespace
