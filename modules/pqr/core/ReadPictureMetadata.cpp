// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureMetadata.h"

#include <algorithm>
#include <cctype>

// Apart from the rest of the picture core: only this part needs the reader,
// and with it Exiv2, which the program loads when the first picture is read.
namespace kv {
namespace {

// Sorted lines that ignore letter case, also when telling a repeat.
class SortedLines {
 public:
  explicit SortedLines(std::vector<std::string>& lines) : lines_(lines) {}
  void Add(const std::string& line) {
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), line, Less);
    if (at == lines_.end() || Less(line, *at)) lines_.insert(at, line);
  }

 private:
  static bool Less(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) <
             std::tolower(static_cast<unsigned char>(y));
    });
  }
  std::vector<std::string>& lines_;
};

void AddTags(PictureMetadataReader& reader, TagGroup group, std::vector<std::string>& to) {
  SortedLines lines(to);
  for (FoundTag tag; reader.NextTag(group, tag);) lines.Add(tag.name + " = " + tag.value);
}

std::array<std::string, kSummaryRows> Summary(const PictureMetadataReader& reader) {
  const auto v = [&](std::string_view name) { return reader.LookUpValue(name); };
  return {v("Make"),
          v("Model"),
          v("DateTime"),
          v("ExifImageWidth") + " x " + v("ExifImageLength"),
          v("ISOSpeedRatings"),
          v("FNumber"),
          v("ExposureTime"),
          v("ExposureProgram"),
          v("ExposureMode"),
          v("Flash"),
          v("FocalLength") + " (" + v("FocalLengthin35mmFilm") + " in 35 mm)",
          v("MeteringMode"),
          v("WhiteBalance")};
}

}  // namespace

PictureMetadata ReadPictureMetadata(PictureMetadataReader& reader, const std::string& fileName) {
  reader.ProcessFile(fileName);
  PictureMetadata found;
  found.hasExif = reader.HasExif();
  if (!found.hasExif) return found;  // nothing of it is shown
  reader.Restart();
  AddTags(reader, TagGroup::MainDirectories, found.exif);
  if (reader.HasMakerNote()) {
    reader.Restart();
    AddTags(reader, TagGroup::MakerNote, found.maker);
  }
  if (reader.HasThumbnail()) {
    found.thumbnailPicture = reader.ThumbnailPicture();
    reader.ReadThumbnailDirectory();
    SortedLines lines(found.thumbnail);
    lines.Add("Thumbnail Start = " + std::to_string(reader.ThumbnailStart()));
    lines.Add("Thumbnail Length = " + std::to_string(reader.ThumbnailLength()));
    reader.Restart();
    for (FoundTag tag; reader.NextThumbnailTag(tag);) lines.Add(tag.name + " = " + tag.value);
  }
  if (reader.HasCommentSegment()) SortedLines(found.comment).Add(reader.CommentText());
  if (reader.HasIptcSegment()) {
    SortedLines lines(found.iptc);
    for (const std::string& line : reader.IptcLines()) lines.Add(line);
  }
  found.summary = Summary(reader);
  return found;
}

}  // namespace kv
