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

// How much of a file's metadata is read: everything the pages show, or only
// what the summary and the stated size need (a picture's maker note alone can
// hold hundreds of values, each put into words).
enum class MetadataDetail { Pages, Summary };

// Reads the EXIF, maker note, thumbnail, comment, IPTC and XMP data of JPEG
// files and of the other picture formats the metadata library reads (TIFF,
// PNG, WebP, HEIF, AVIF, camera raw files). It only ever reads regular files
// and never fails: a file it cannot read, or of no format it reads, simply
// yields no data.
class PictureMetadataReader {
 public:
  PictureMetadataReader();
  ~PictureMetadataReader();
  PictureMetadataReader(const PictureMetadataReader&) = delete;
  PictureMetadataReader& operator=(const PictureMetadataReader&) = delete;

  // From the next file on, reads only the summary's tags and the stated size:
  // the main directories then hold just those tags, and the maker note,
  // thumbnail, IPTC and XMP nothing.
  void ReadSummaryOnly(bool only);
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

  // One "name = value" line per XMP property that the EXIF tags do not show already.
  std::vector<std::string> XmpLines() const;
  // The full picture's width and height as the metadata states them, for
  // files whose picture data the program does not measure itself (camera raw
  // files); 0 when the metadata states none.
  std::int64_t StatedWidth() const;
  std::int64_t StatedHeight() const;

  // The display value of a found tag by its name, compared without regard to
  // case; empty when the file has no such tag.
  std::string LookUpValue(std::string_view tagName) const;

 private:
  std::unique_ptr<MetadataContents> contents_;
  std::size_t mainCursor_ = 0;
  std::size_t makerCursor_ = 0;
  std::size_t thumbnailCursor_ = 0;
  bool thumbnailDirectoryRead_ = false;
  MetadataDetail detail_ = MetadataDetail::Pages;
};

}  // namespace kv
