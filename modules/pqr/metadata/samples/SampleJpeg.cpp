// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/samples/SampleJpeg.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace kv::samples {
namespace {

// Builds JPEG files in memory with chosen EXIF, IPTC and comment data, and can write bytes to
// disk. Small helpers make directory entries, TiffBytes lays these out as linked directories, and
// JpegBytes wraps the result and the other data in segments, followed by a frame header and filler
// scan data. Offsets that are not known when a directory is written start as 0 and are patched
// once the target's place is fixed. On top of this stand a camera-like sample and one whose
// directory count can be set freely.
constexpr std::uint16_t kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kUndefined = 7;
constexpr std::uint16_t kExifPointer = 0x8769;
constexpr std::uint16_t kThumbnailOffset = 0x0201, kThumbnailLength = 0x0202;

// High byte first, which suits both the "MM" byte order of the TIFF data and the lengths in JPEG
// segments.
void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value >> 16);
  Put16(out, value & 0xFFFF);
}

// Overwrites four bytes that must already be there; it does not grow the buffer. It fills in
// offsets that were written as 0.
void Set32(Bytes& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Writes a directory at the end of `out`, its larger values right after it;
// `out` starts at offset `base` of the TIFF structure. Returns where in `out`
// its next-directory field is.
std::size_t PutDirectory(Bytes& out, const std::vector<Entry>& entries, std::uint32_t base) {
  const std::size_t start = out.size();
  std::size_t valuesAt = base + start + 2 + entries.size() * 12 + 4;
  Bytes values;
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  for (const Entry& entry : entries) {
    Put16(out, entry.tag);
    Put16(out, entry.type);
    Put32(out, entry.count);
    if (entry.value.size() <= 4) {
      Bytes inline4 = entry.value;
      inline4.resize(4, 0);
      out.insert(out.end(), inline4.begin(), inline4.end());
    } else {
      Put32(out, static_cast<std::uint32_t>(valuesAt + values.size()));
      values.insert(values.end(), entry.value.begin(), entry.value.end());
      if (values.size() % 2) values.push_back(0);
    }
  }
  const std::size_t nextAt = out.size();
  Put32(out, 0);
  out.insert(out.end(), values.begin(), values.end());
  return nextAt;
}

// Where in a directory written by PutDirectory the value field of entry i lies.
std::size_t ValueFieldAt(std::size_t directoryAt, std::size_t i) { return directoryAt + 2 + i * 12 + 8; }

}  // namespace

// The count includes the closing zero, so "Canon" counts 6.
Entry Ascii(std::uint16_t tag, std::string_view text) {
  Bytes value(text.begin(), text.end());
  value.push_back(0);
  return {tag, kAscii, static_cast<std::uint32_t>(value.size()), value};
}

Entry Short(std::uint16_t tag, std::uint16_t value) {
  Bytes bytes;
  Put16(bytes, value);
  return {tag, kShort, 1, bytes};
}

Entry Long(std::uint16_t tag, std::uint32_t value) {
  Bytes bytes;
  Put32(bytes, value);
  return {tag, kLong, 1, bytes};
}

Entry Rational(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator) {
  Bytes bytes;
  Put32(bytes, numerator);
  Put32(bytes, denominator);
  return {tag, kRational, 1, bytes};
}

Entry Undefined(std::uint16_t tag, Bytes bytes) {
  // Taken before the bytes are moved into the entry.
  const auto count = static_cast<std::uint32_t>(bytes.size());
  return {tag, kUndefined, count, std::move(bytes)};
}

Bytes TiffBytes(const Exif& exif, std::uint32_t base) {
  Bytes out{'M', 'M', 0, 42};
  Put32(out, base + 8);
  std::vector<Entry> image = exif.image;
  image.push_back(Long(kExifPointer, 0));
  const std::size_t imageAt = out.size();
  const std::size_t nextAt = PutDirectory(out, image, base);

  Set32(out, ValueFieldAt(imageAt, image.size() - 1), static_cast<std::uint32_t>(base + out.size()));
  PutDirectory(out, exif.photo, base);

  std::vector<Entry> thumbnailTags = exif.thumbnailTags;
  if (!exif.thumbnail.empty()) {
    thumbnailTags.push_back(Long(kThumbnailOffset, 0));
    thumbnailTags.push_back(Long(kThumbnailLength, static_cast<std::uint32_t>(exif.thumbnail.size())));
  }
  if (thumbnailTags.empty()) return out;
  Set32(out, nextAt, static_cast<std::uint32_t>(base + out.size()));
  const std::size_t thumbnailDirectoryAt = out.size();
  PutDirectory(out, thumbnailTags, base);
  if (!exif.thumbnail.empty()) {
    Set32(out, ValueFieldAt(thumbnailDirectoryAt, thumbnailTags.size() - 2),
          static_cast<std::uint32_t>(base + out.size()));
    out.insert(out.end(), exif.thumbnail.begin(), exif.thumbnail.end());
  }
  return out;
}

Bytes Segment(std::uint8_t marker, const Bytes& payload) {
  // The 16-bit length counts its own two bytes but not the marker, so 65533 bytes of payload give
  // the largest value, 65535. A payload of 6 bytes is stated as 8.
  if (payload.size() > 65533) throw std::length_error("A JPEG segment holds at most 65533 bytes");
  Bytes out(4 + payload.size());
  out[0] = 0xFF;
  out[1] = marker;
  out[2] = static_cast<std::uint8_t>((payload.size() + 2) >> 8);
  out[3] = static_cast<std::uint8_t>(payload.size() + 2);
  std::copy(payload.begin(), payload.end(), out.begin() + 4);
  return out;
}

Bytes JpegBytes(const Jpeg& jpeg) {
  Bytes out{0xFF, 0xD8};
  const auto append = [&](const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); };
  if (jpeg.exif) {
    Bytes payload{'E', 'x', 'i', 'f', 0, 0};
    const Bytes tiff = TiffBytes(*jpeg.exif);
    payload.insert(payload.end(), tiff.begin(), tiff.end());
    append(Segment(0xE1, payload));
  }
  const std::size_t segments = std::max<std::size_t>(1, jpeg.iptcSegments);
  const std::size_t perSegment = (jpeg.iptc.size() + segments - 1) / segments;
  for (std::size_t first = 0; first < jpeg.iptc.size(); first += perSegment) {
    Bytes iptc;
    for (std::size_t i = first; i < std::min(first + perSegment, jpeg.iptc.size()); ++i) {
      const auto& set = jpeg.iptc[i];
      iptc.insert(iptc.end(), {0x1C, set.record, set.number});
      Put16(iptc, static_cast<std::uint32_t>(set.value.size()));
      iptc.insert(iptc.end(), set.value.begin(), set.value.end());
    }
    const std::string header = std::string("Photoshop 3.0") + '\0' + "8BIM";
    Bytes payload(header.begin(), header.end());
    Put16(payload, 0x0404);
    Put16(payload, 0);  // an empty name, padded to even length
    Put32(payload, static_cast<std::uint32_t>(iptc.size()));
    payload.insert(payload.end(), iptc.begin(), iptc.end());
    if (iptc.size() % 2) payload.push_back(0);
    append(Segment(0xED, payload));
  }
  if (jpeg.comment) append(Segment(0xFE, Bytes(jpeg.comment->begin(), jpeg.comment->end())));
  if (jpeg.xmp) {
    const std::string payload = std::string("http://ns.adobe.com/xap/1.0/") + '\0' + *jpeg.xmp;
    append(Segment(0xE1, Bytes(payload.begin(), payload.end())));
  }
  Bytes frame{8};
  Put16(frame, jpeg.height);
  Put16(frame, jpeg.width);
  frame.insert(frame.end(), {1, 1, 0x11, 0});
  append(Segment(0xC0, frame));
  append(Segment(0xDA, {1, 1, 0, 0, 63, 0}));
  for (std::size_t i = 0; i < jpeg.scanBytes; ++i) out.push_back(static_cast<std::uint8_t>((i * 2654435761u) >> 24) & 0x7F);
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

Bytes ManyCommentSegmentsBytes(int count, const Jpeg& jpeg) {
  const Bytes segments = JpegBytes(jpeg);
  Bytes out(segments.begin(), segments.begin() + 2);
  out.reserve(segments.size() + static_cast<std::size_t>(count) * 4);
  for (int i = 0; i < count; ++i) out.insert(out.end(), {0xFF, 0xFE, 0x00, 0x02});
  out.insert(out.end(), segments.begin() + 2, segments.end());
  return out;
}

std::string XmpPacket() {
  return R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>)"
         R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
         R"(<rdf:Description rdf:about="" xmlns:xmp="http://ns.adobe.com/xap/1.0/")"
         R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:tiff="http://ns.adobe.com/tiff/1.0/")"
         R"( xmp:Rating="4" tiff:Make="Canon">)"
         R"(<dc:creator><rdf:Seq><rdf:li>A. Photographer</rdf:li></rdf:Seq></dc:creator>)"
         R"(</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end="r"?>)";
}

// Fills the image directory with as many entries as one segment holds, then overwrites its count
// with the claimed number. The room works out as (65533 - 38) / 12 = 5457 entries, plus the EXIF
// pointer. A claim above 5458 thus promises more entries than the directory has. The sum relies on
// Short values lying inside their entries, with nothing stored after the directory.
Bytes CrowdedDirectoryJpeg(std::uint16_t claimed) {
  // The segment's 65533 bytes less "Exif\0\0", the TIFF header, the count,
  // the EXIF pointer entry, the next-directory field and the empty EXIF directory.
  constexpr std::size_t kFitting = (65533 - 6 - 8 - 2 - 12 - 4 - 6) / 12;
  Jpeg jpeg;
  jpeg.exif.emplace();
  for (std::size_t i = 0; i < kFitting; ++i) jpeg.exif->image.push_back(Short(0x0100, static_cast<std::uint16_t>(i)));
  Bytes out = JpegBytes(jpeg);
  // After the start, the segment's marker and length, "Exif\0\0" and the TIFF header.
  constexpr std::size_t kCountAt = 2 + 4 + 6 + 8;
  // The fixed position holds because JpegBytes puts the EXIF segment directly after the start
  // marker.
  out[kCountAt] = static_cast<std::uint8_t>(claimed >> 8);
  out[kCountAt + 1] = static_cast<std::uint8_t>(claimed);
  return out;
}

const Bytes& TinyJpeg() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const Bytes bytes{
      0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
      0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x10, 0x0B, 0x0C, 0x0E, 0x0C, 0x0A, 0x10,
      0x0E, 0x0D, 0x0E, 0x12, 0x11, 0x10, 0x13, 0x18, 0x28, 0x1A, 0x18, 0x16, 0x16, 0x18, 0x31, 0x23,
      0x25, 0x1D, 0x28, 0x3A, 0x33, 0x3D, 0x3C, 0x39, 0x33, 0x38, 0x37, 0x40, 0x48, 0x5C, 0x4E, 0x40,
      0x44, 0x57, 0x45, 0x37, 0x38, 0x50, 0x6D, 0x51, 0x57, 0x5F, 0x62, 0x67, 0x68, 0x67, 0x3E, 0x4D,
      0x71, 0x79, 0x70, 0x64, 0x78, 0x5C, 0x65, 0x67, 0x63, 0xFF, 0xDB, 0x00, 0x43, 0x01, 0x11, 0x12,
      0x12, 0x18, 0x15, 0x18, 0x2F, 0x1A, 0x1A, 0x2F, 0x63, 0x42, 0x38, 0x42, 0x63, 0x63, 0x63, 0x63,
      0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
      0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
      0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0xFF, 0xC0,
      0x00, 0x11, 0x08, 0x00, 0x0C, 0x00, 0x10, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
      0x01, 0xFF, 0xC4, 0x00, 0x16, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x06, 0xFF, 0xC4, 0x00, 0x19, 0x10, 0x00, 0x01,
      0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
      0x12, 0x13, 0x51, 0x61, 0xFF, 0xC4, 0x00, 0x14, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0xFF, 0xC4, 0x00, 0x16, 0x11, 0x00,
      0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x03, 0x15, 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00,
      0xCF, 0x4D, 0xA2, 0x6D, 0x20, 0x7A, 0xD8, 0x7A, 0xD8, 0xEC, 0x75, 0x88, 0xD5, 0x61, 0xFF, 0xD9,
  };
  return bytes;
}

Jpeg CameraLikeJpeg() {
  Exif exif;
  exif.image = {Ascii(0x010F, "Canon"), Ascii(0x0110, "Canon EOS 5D Mark IV"), Short(0x0112, 1),
                Rational(0x011A, 300, 1), Rational(0x011B, 300, 1), Short(0x0128, 2),
                Ascii(0x0132, "2024:05:17 14:03:21")};
  // A Canon maker note: a plain directory, here with values that fit in their entries.
  const std::pair<std::uint16_t, std::uint32_t> makerEntries[] = {
      {0x0008, 1170342},     // image number
      {0x000C, 1234567},     // serial number
      {0x0010, 0x80000349},  // model ID
      {0x0015, 0x90000000},  // serial number format
  };
  Bytes makerNote;
  // Four entries make 2 + 48 + 4 = 54 bytes. As no value lies outside its entry, the note contains
  // no offsets and can be built before its place in the TIFF data is known.
  Put16(makerNote, std::size(makerEntries));
  for (const auto& [tag, value] : makerEntries) {
    Put16(makerNote, tag);
    Put16(makerNote, kLong);
    Put32(makerNote, 1);
    Put32(makerNote, value);
  }
  Put32(makerNote, 0);
  // Fractions are stored as two whole numbers: 28/10 is F2.8 and 1/60 the exposure time in
  // seconds.
  exif.photo = {Rational(0x829A, 1, 60), Rational(0x829D, 28, 10), Short(0x8822, 3), Short(0x8827, 400),
                Ascii(0x9003, "2024:05:17 14:03:21"), Short(0x9207, 2), Short(0x9209, 1),
                Rational(0x920A, 50, 1), Undefined(0x927C, makerNote), Long(0xA002, 6000), Long(0xA003, 4000),
                Short(0xA402, 0), Short(0xA403, 0), Short(0xA405, 50)};
  // The thumbnail's offset and length are not listed, because TiffBytes adds both whenever there
  // is a thumbnail; naming them here would double them.
  exif.thumbnailTags = {Short(0x0103, 6), Rational(0x011A, 72, 1), Rational(0x011B, 72, 1), Short(0x0128, 2)};
  exif.thumbnail = TinyJpeg();

  Jpeg jpeg;
  jpeg.exif = exif;
  // Data set 25 occurs twice, and both are written, since JpegBytes neither merges nor sorts the
  // sets.
  jpeg.iptc = {{2, 5, "Harbour at dawn"}, {2, 25, "harbour"}, {2, 25, "boats"}, {2, 80, "A. Photographer"},
               {2, 90, "Kiel"}, {2, 120, "Fishing boats leaving the harbour at dawn"}};
  jpeg.comment = "Sample picture made by the metadata tests";
  return jpeg;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open or to write stays failed, so this one check covers the earlier
  // steps too. Flushing first brings out errors in bytes still held in the buffer.
  if (!file.flush()) throw std::runtime_error("Cannot write " + path);
}

void WriteSparseRaw(const std::string& path, std::uint64_t size) {
  if (size < 4096 || size > 0xFFFFFFFFu) throw std::length_error("A sparse raw file takes 4 KB to 4 GB");
  const auto directories = [](std::uint32_t base) {
    Exif exif;
    // Sorted by tag, as TIFF asks; the picture's strip is the hole before the directories.
    exif.image = {Long(0x00FE, 0),        Long(0x0100, 6000),         Long(0x0101, 4000),
                  Short(0x0103, 1),       Ascii(0x010F, "Kelvane"),   Ascii(0x0110, "Sparse DNG"),
                  Long(0x0111, 8),        Long(0x0117, base - 8),     {0xC612, 1, 4, {1, 4, 0, 0}}};
    exif.thumbnailTags = {Short(0x0103, 6)};
    exif.thumbnail = TinyJpeg();
    return TiffBytes(exif, base);
  };
  const auto base = static_cast<std::uint32_t>(size - directories(0).size());
  const Bytes tail = directories(base);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(tail.data()), 8);  // the header, pointing at the end
  file.seekp(base);
  file.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
  if (!file.flush()) throw std::runtime_error("Cannot write " + path);
}

}  // namespace kv::samples
