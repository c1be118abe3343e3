// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/pqr/metadata/PictureMetadataReader.h"

namespace kv {

// A found tag with what the look-up by name needs besides its shown form.
struct TagRecord {
  std::uint16_t number = 0;
  std::string tagName;  // the EXIF name, such as "FocalLengthIn35mmFilm"
  FoundTag shown;
};

// Everything the reader keeps of one file.
struct MetadataContents {
  bool hasExif = false;
  std::vector<TagRecord> mainTags;
  std::vector<TagRecord> makerTags;
  std::vector<TagRecord> thumbnailTags;

  bool hasThumbnail = false;
  std::int64_t thumbnailStart = 0;
  std::int64_t thumbnailLength = 0;
  std::vector<std::uint8_t> thumbnailJpeg;

  bool hasComment = false;
  std::string comment;

  bool hasIptc = false;
  std::vector<std::string> iptcLines;

  // XMP properties that the EXIF page does not show already.
  std::vector<std::string> xmpLines;
  // The full picture's size as the metadata states it (for raw files the
  // sensor's picture, not a preview's); 0 when it states none.
  std::int64_t statedWidth = 0;
  std::int64_t statedHeight = 0;

  std::string problem;
};

}  // namespace kv
