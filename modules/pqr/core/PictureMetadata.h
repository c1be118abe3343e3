// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/Separators.h"

namespace kv {

inline constexpr std::size_t kSummaryRows = 13;

// The captions of the summary rows, "Make" to "White Balance".
const std::array<std::string_view, kSummaryRows>& SummaryCaptions();

// What the picture module shows of a file's embedded data: the values of the
// summary rows and the lines of the five pages (EXIF, maker note, IPTC,
// thumbnail, comment), each "name = value", each list sorted and without
// repeats, letter case ignored. A file without EXIF shows none of it, even
// when it holds a comment or IPTC data. XMP, which the five pages have no
// place for, has its own page, shown with or without EXIF.
struct PictureMetadata {
  bool hasExif = false;
  std::array<std::string, kSummaryRows> summary;
  std::vector<std::string> exif, maker, iptc, thumbnail, comment;
  std::vector<std::string> xmp;
  // The full picture's size as the metadata states it; 0 when it states none.
  int statedWidth = 0;
  int statedHeight = 0;
  // The embedded thumbnail as a JPEG file's bytes; empty when there is none or
  // it is not JPEG-compressed.
  std::vector<std::uint8_t> thumbnailPicture;
};

// The most lines a page of the window shows. A file made to stall a viewer
// carries ninety thousand keywords; no one reads that many rows in a grid,
// and filling them would hold the window for minutes.
inline constexpr std::size_t kMaxPageLines = 2000;

// Keeps the first maxLines of a page and, when more were left out, adds one
// line that says how many: "... and 88,908 more entries" (no "=", so a grid
// shows it as a value without a name).
void LimitPageLines(std::vector<std::string>& lines, std::size_t maxLines, const Separators& sep);

// A page line as its grid shows it: the name before the first "=" and the
// value after it, both without surrounding blanks; a line without "=" has an
// empty name and the whole line as its value.
struct PageRow {
  std::string name;
  std::string value;
};
PageRow SplitPageLine(std::string_view line);

}  // namespace kv
