// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/ReadPictureMetadata.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

#include "modules/pqr/core/PictureHeader.h"
#include "modules/pqr/core/PictureSizeText.h"
#include "modules/pqr/core/PictureTypes.h"
#include "modules/pqr/metadata/RegularFileSource.h"

namespace kv {
namespace {

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// Sorted ignoring letter case, and of lines that differ only in case the one
// found first kept: sorted once at the end, since a file can carry a hundred
// thousand lines and inserting each in its place costs the square of that.
void SortWithoutRepeats(std::vector<std::string>& lines) {
  std::stable_sort(lines.begin(), lines.end(), LessIgnoringCase);
  const auto same = [](const std::string& a, const std::string& b) { return !LessIgnoringCase(a, b); };
  lines.erase(std::unique(lines.begin(), lines.end(), same), lines.end());
}

void AddTags(PictureMetadataReader& reader, TagGroup group, std::vector<std::string>& to) {
  for (FoundTag tag; reader.NextTag(group, tag);) to.push_back(tag.name + " = " + tag.value);
}

// The EXIF sizes, joined even when one is missing. A file of another type
// than JPEG whose EXIF gives neither (the library drops a raw file's, which
// are its preview's) shows the size the window and the command line show
// for it: its metadata's for a raw file, its header's for the others.
std::string DimensionRow(const PictureMetadataReader& reader, const std::string& fileName,
                         const PictureMetadata& found) {
  const std::string width = reader.LookUpValue("ExifImageWidth"), height = reader.LookUpValue("ExifImageLength");
  const auto type = PictureTypeOf(fileName);
  if (!width.empty() || !height.empty() || !type || *type == PictureType::Jpeg) return width + " x " + height;
  RegularFileSource source(fileName);
  const auto header = ReadPictureDimensions(source);
  const auto size = FullPictureSize(
      *type, header ? std::optional<PictureSize>({header->width, header->height}) : std::nullopt,
      found.statedWidth > 0 ? std::optional<PictureSize>({found.statedWidth, found.statedHeight}) : std::nullopt);
  return size ? DimensionText(size->width, size->height) : std::string();
}

std::array<std::string, kSummaryRows> Summary(const PictureMetadataReader& reader, const std::string& fileName,
                                              const PictureMetadata& found) {
  const auto v = [&](std::string_view name) { return reader.LookUpValue(name); };
  return {v("Make"),
          v("Model"),
          v("DateTime"),
          DimensionRow(reader, fileName, found),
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
  const auto fits = [](std::int64_t side) { return side > 0 && side <= std::numeric_limits<int>::max(); };
  if (fits(reader.StatedWidth()) && fits(reader.StatedHeight())) {
    found.statedWidth = static_cast<int>(reader.StatedWidth());
    found.statedHeight = static_cast<int>(reader.StatedHeight());
  }
  found.xmp = reader.XmpLines();
  SortWithoutRepeats(found.xmp);
  found.hasExif = reader.HasExif();
  if (!found.hasExif) return found;  // nothing of the five pages is shown
  reader.Restart();
  AddTags(reader, TagGroup::MainDirectories, found.exif);
  if (reader.HasMakerNote()) {
    reader.Restart();
    AddTags(reader, TagGroup::MakerNote, found.maker);
  }
  if (reader.HasThumbnail()) {
    found.thumbnailPicture = reader.ThumbnailPicture();
    reader.ReadThumbnailDirectory();
    found.thumbnail.push_back("Thumbnail Start = " + std::to_string(reader.ThumbnailStart()));
    found.thumbnail.push_back("Thumbnail Length = " + std::to_string(reader.ThumbnailLength()));
    reader.Restart();
    for (FoundTag tag; reader.NextThumbnailTag(tag);) found.thumbnail.push_back(tag.name + " = " + tag.value);
  }
  if (reader.HasCommentSegment()) found.comment.push_back(reader.CommentText());
  if (reader.HasIptcSegment()) found.iptc = reader.IptcLines();
  for (auto* page : {&found.exif, &found.maker, &found.iptc, &found.thumbnail}) SortWithoutRepeats(*page);
  found.summary = Summary(reader, fileName, found);
  return found;
}

}  // namespace kv
