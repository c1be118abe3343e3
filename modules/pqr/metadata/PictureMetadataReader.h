// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// A tag as the reader shows it: a readable name and the value a
// photographer reads ("F2.8", "1/60 s", "Fired").
struct FoundTag {
  std::string name;
  std::string value;
};

enum class TagGroup {
  MainDirectories = 0,  // image, EXIF, GPS and interoperability directories
  MakerNote = 1,
};

struct MetadataContents;

// Reads the EXIF, maker note, thumbnail, comment and IPTC data of JPEG files.
// It only ever reads regular files and never fails: a file it cannot read, or
// that holds no JPEG structure, simply yields no data.
class PictureMetadataReader {
 public:
  PictureMetadataReader();
  ~PictureMetadataReader();
  PictureMetadataReader(const PictureMetadataReader&) = delete;
  PictureMetadataReader& operator=(const PictureMetadataReader&) = delete;

  // Forgets the previous file and reads this one (a UTF-8 or local 8-bit name).
  void ProcessFile(const std::string& fileName);
  // Why the last file gave no data or only part of it; empty when it was read whole.
  const std::string& Problem() const;

  bool HasExif() const;
  // An EXIF segment, a comment segment or an IPTC segment.
  bool HasMetadata() const;
  bool HasMakerNote() const;
  bool HasThumbnail() const;

  // Starts every group's tags, and the thumbnail directory's, from the first again.
  void Restart();
  // The next found tag of the group in the order found; false after the last.
  bool NextTag(TagGroup group, FoundTag& tag);

  // Makes the thumbnail directory's tags available to NextThumbnailTag.
  void ReadThumbnailDirectory();
  bool NextThumbnailTag(FoundTag& tag);

  // Where the embedded thumbnail starts within the EXIF data, and its size in bytes.
  std::int64_t ThumbnailStart() const;
  std::int64_t ThumbnailLength() const;
  // The embedded thumbnail as a JPEG file's bytes; empty when it is not JPEG-compressed.
  std::vector<std::uint8_t> ThumbnailPicture() const;

  bool HasCommentSegment() const;
  const std::string& CommentText() const;

  bool HasIptcSegment() const;
  // One "name = value" line per IPTC data set with a known name.
  std::vector<std::string> IptcLines() const;

  // The display value of a found tag by its name, compared without regard to
  // case; empty when the file has no such tag.
  std::string LookUpValue(std::string_view tagName) const;

 private:
  std::unique_ptr<MetadataContents> contents_;
  std::size_t mainCursor_ = 0;
  std::size_t makerCursor_ = 0;
  std::size_t thumbnailCursor_ = 0;
  bool thumbnailDirectoryRead_ = false;
};

}  // namespace kv
