// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/JpegSegments.h"

#include <algorithm>
#include <string_view>

#include "modules/pqr/core/JpegWalk.h"

namespace kv {
namespace {

constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint8_t kApp13 = 0xED;
constexpr std::uint8_t kComment = 0xFE;

// Each with its zero bytes.
constexpr std::string_view kExifId{"Exif\0\0", 6};
constexpr std::string_view kXmpId{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::string_view kPhotoshopId{"Photoshop 3.0\0", 14};

// Real cameras write one or two APP13 segments; beyond this a file is
// hostile, and what was read so far is all that is kept.
constexpr std::size_t kMaxPhotoshopBytes = 1 << 20;

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::string_view id) {
  return bytes.size() >= id.size() && std::equal(id.begin(), id.end(), bytes.begin());
}

}  // namespace

std::optional<JpegSegments> ReadJpegSegments(version::ByteSource& source) {
  const auto start = source.Read(0, 3);
  if (!start || (*start)[0] != 0xFF || (*start)[1] != 0xD8 || (*start)[2] != 0xFF) return std::nullopt;

  JpegSegments segments;
  JpegWalk walk(source, kJpegHeadBlockBytes);
  JpegPiece segment = walk.Next();
  for (; segment.kind != JpegPiece::Kind::End && !segment.afterStrayBytes; segment = walk.Next()) {
    if (segment.marker == kJpegStartOfScan) return segments;
    // Only the wanted segments are read, and only the few bytes that name an
    // APP1 or APP13 segment's kind; the rest (ICC profiles, extended XMP,
    // tables) is skipped by its length. A file cut inside a segment still
    // gives what it holds of it.
    const std::uint64_t rest = segment.length;  // more than is left of it
    if (segment.marker == kComment) {
      if (segments.comment) continue;
      const std::vector<std::uint8_t> text = walk.Payload(rest);
      segments.comment.emplace(text.begin(), text.end());
    } else if (segment.marker == kApp1 && (!segments.hasExif || !segments.xmp)) {
      const std::vector<std::uint8_t> id = walk.Payload(std::max(kExifId.size(), kXmpId.size()));
      if (!segments.hasExif && StartsWith(id, kExifId)) {
        segments.hasExif = true;
        segments.exif.assign(id.begin() + kExifId.size(), id.end());
        const std::vector<std::uint8_t> tiff = walk.Payload(rest);
        segments.exif.insert(segments.exif.end(), tiff.begin(), tiff.end());
      } else if (!segments.xmp && StartsWith(id, kXmpId)) {
        const std::vector<std::uint8_t> packet = walk.Payload(rest);
        segments.xmp.emplace(id.begin() + kXmpId.size(), id.end());
        segments.xmp->append(packet.begin(), packet.end());
      }
    } else if (segment.marker == kApp13 && segments.photoshop.size() < kMaxPhotoshopBytes) {
      const std::vector<std::uint8_t> id = walk.Payload(kPhotoshopId.size());
      if (!StartsWith(id, kPhotoshopId)) continue;
      const std::vector<std::uint8_t> blocks = walk.Payload(rest);
      segments.photoshop.insert(segments.photoshop.end(), blocks.begin(), blocks.end());
    }
  }
  segments.truncated = segment.afterStrayBytes || segment.ending != JpegPiece::Ending::Complete;
  return segments;
}

}  // namespace kv
