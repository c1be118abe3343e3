// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/JpegSegments.h"

#include <algorithm>
#include <cstring>

namespace kv {
namespace {

constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint8_t kApp13 = 0xED;
constexpr std::uint8_t kComment = 0xFE;

constexpr char kExifId[] = {'E', 'x', 'i', 'f', '\0', '\0'};
constexpr char kPhotoshopId[] = "Photoshop 3.0";  // with its zero byte: 14 bytes

// Real cameras write a few dozen segments before the scan and one or two
// APP13 segments; beyond these limits a file is hostile, and what was read so
// far is all that is kept.
constexpr int kMaxMarkers = 4096;
constexpr std::size_t kMaxPhotoshopBytes = 1 << 20;

bool StandsAlone(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

enum class Kind { Exif, Photoshop, Comment, Other };

bool HasId(version::ByteSource& source, std::uint64_t payloadAt, std::uint64_t payloadLength, const char* id,
           std::size_t idLength) {
  if (payloadLength < idLength) return false;
  const auto bytes = source.Read(payloadAt, idLength);
  return bytes && std::memcmp(bytes->data(), id, idLength) == 0;
}

Kind KindOf(version::ByteSource& source, std::uint8_t marker, std::uint64_t payloadAt, std::uint64_t payloadLength) {
  if (marker == kComment) return Kind::Comment;
  if (marker == kApp1 && HasId(source, payloadAt, payloadLength, kExifId, sizeof kExifId)) return Kind::Exif;
  if (marker == kApp13 && HasId(source, payloadAt, payloadLength, kPhotoshopId, sizeof kPhotoshopId)) {
    return Kind::Photoshop;
  }
  return Kind::Other;
}

}  // namespace

std::optional<JpegSegments> ReadJpegSegments(version::ByteSource& source) {
  const auto start = source.Read(0, 3);
  if (!start || (*start)[0] != 0xFF || (*start)[1] != 0xD8 || (*start)[2] != 0xFF) return std::nullopt;

  JpegSegments segments;
  std::uint64_t position = 2;
  for (int markers = 0;; ++markers) {
    const auto head = source.Read(position, 2);
    if (!head || (*head)[0] != 0xFF || markers == kMaxMarkers) {
      segments.truncated = true;
      break;
    }
    const std::uint8_t marker = (*head)[1];
    if (marker == kStartOfScan || marker == kEndOfImage) break;
    if (marker == 0xFF) {  // a fill byte before the marker
      position += 1;
      continue;
    }
    if (StandsAlone(marker)) {
      position += 2;
      continue;
    }
    const auto lengthBytes = source.Read(position + 2, 2);
    const unsigned length = lengthBytes ? ((*lengthBytes)[0] << 8 | (*lengthBytes)[1]) : 0;
    if (length < 2) {
      segments.truncated = true;
      break;
    }
    const std::uint64_t payloadAt = position + 4;
    const std::uint64_t payloadLength = length - 2;
    // Other segments, and APP1 and APP13 segments of other kinds (XMP, ICC
    // profiles), are skipped by their length without reading them.
    const Kind kind = KindOf(source, marker, payloadAt, payloadLength);
    const bool wanted = (kind == Kind::Exif && !segments.hasExif) ||
                        (kind == Kind::Photoshop && segments.photoshop.size() < kMaxPhotoshopBytes) ||
                        (kind == Kind::Comment && !segments.comment);
    if (wanted) {
      // A file cut inside a segment still gives what it holds of it.
      const std::uint64_t available = source.Size() > payloadAt ? source.Size() - payloadAt : 0;
      const auto payload = source.Read(payloadAt, std::min(payloadLength, available));
      if (!payload) break;
      if (kind == Kind::Exif) {
        segments.hasExif = true;
        segments.exif.assign(payload->begin() + sizeof kExifId, payload->end());
      } else if (kind == Kind::Photoshop) {
        segments.photoshop.insert(segments.photoshop.end(), payload->begin() + sizeof kPhotoshopId, payload->end());
      } else {
        segments.comment.emplace(payload->begin(), payload->end());
      }
    }
    position = payloadAt + length - 2;
  }
  return segments;
}

}  // namespace kv
