// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// JPEG files made to measure for the metadata reader's tests, its fuzzer's
// seeds and its benchmark: EXIF written big-endian ("MM") with the pointers
// worked out here, so a test states only the tags it cares about.
namespace kv::samples {

using Bytes = std::vector<std::uint8_t>;

struct Entry {
  std::uint16_t tag = 0;
  std::uint16_t type = 0;  // TIFF field type: 1 byte, 2 ASCII, 3 short, 4 long, 5 rational, 7 undefined
  std::uint32_t count = 0;
  Bytes value;             // big-endian, count values of the type
};

Entry Ascii(std::uint16_t tag, std::string_view text);
Entry Short(std::uint16_t tag, std::uint16_t value);
Entry Long(std::uint16_t tag, std::uint32_t value);
Entry Rational(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator);
Entry Undefined(std::uint16_t tag, Bytes bytes);

struct Exif {
  std::vector<Entry> image;           // IFD0; the pointer to the EXIF directory is added
  std::vector<Entry> photo;           // the EXIF directory
  std::vector<Entry> thumbnailTags;   // IFD1, besides the thumbnail's offset and length
  Bytes thumbnail;                    // written after IFD1 when not empty
};

// A TIFF structure: header, IFD0, EXIF directory, IFD1 and thumbnail, its
// offsets worked out for its header's lying at `base` of a file, whose own
// first eight bytes are then a copy of that header.
Bytes TiffBytes(const Exif& exif, std::uint32_t base = 0);

struct Jpeg {
  std::optional<Exif> exif;
  // IPTC data sets (record, data set, value), written into one Photoshop APP13 segment.
  struct DataSet {
    std::uint8_t record = 2;
    std::uint8_t number = 0;
    std::string value;
  };
  std::vector<DataSet> iptc;
  // The APP13 segments the data sets are spread over, each holding whole data
  // sets in a resource block of its own, as photo tools write a large record.
  std::size_t iptcSegments = 1;
  std::optional<std::string> comment;
  // An XMP packet, written into an APP1 segment after the comment.
  std::optional<std::string> xmp;
  std::uint16_t width = 16, height = 12;
  std::size_t scanBytes = 64;  // entropy-coded bytes after the scan header (no 0xFF among them)
};

Bytes JpegBytes(const Jpeg& jpeg);

// The bytes of jpeg with count empty comment segments (4 bytes each) between
// its start and its own segments: a legal head that a reader must walk in
// time linear in its length. 200,000 of them make 800 KB.
Bytes ManyCommentSegmentsBytes(int count, const Jpeg& jpeg);

// An XMP packet as photo tools write one: a rating, a creator, and the
// camera's make, which the EXIF data holds too.
std::string XmpPacket();

// A JPEG whose first EXIF directory claims `claimed` entries and holds as many
// distinct ones ("Image Width" = 0, 1, 2, ...) as one EXIF segment fits.
Bytes CrowdedDirectoryJpeg(std::uint16_t claimed);

// One segment: marker, two length bytes, payload.
Bytes Segment(std::uint8_t marker, const Bytes& payload);

// A real, decodable 16 x 12 JPEG without metadata.
const Bytes& TinyJpeg();

// A camera-like picture: make, model, date, exposure, a maker note of a maker the
// library decodes, an embedded thumbnail, IPTC data sets and a comment.
Jpeg CameraLikeJpeg();

void WriteFile(const std::string& path, const Bytes& bytes);

// A camera raw file like a DNG, `size` bytes long (at least 4 KB) and
// written sparse, so it takes next to nothing on disk: its directories
// (make "Kelvane", model "Sparse DNG", 6000 x 4000 pixels, a JPEG thumbnail
// for its preview) fill its last few hundred bytes, and its picture data is
// the hole before them, so a reader of its metadata touches only its end.
void WriteSparseRaw(const std::string& path, std::uint64_t size);

}  // namespace kv::samples
