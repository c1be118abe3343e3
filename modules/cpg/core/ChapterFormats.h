// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "modules/cpg/core/ChapterList.h"

namespace kv {

// A file type Save can write: the filter the save dialog offers, the
// extension it adds to a name typed without one, and the bytes of the file.
// The first is the chapter file of time codes, the default; the others carry
// milliseconds whatever decimals the list shows, and name the chapters
// "Chapter 01", "Chapter 02", ... A new format is one writer and one row.
struct ChapterFormat {
  std::string_view filter;
  std::string_view extension;
  std::string (*bytes)(const ChapterPoints& points);
};

std::span<const ChapterFormat> ChapterFormats();

// The format of a file name ending in the extension of a format other than
// the default one (".xml", ".ogm.txt", ...; case does not count), otherwise
// the one chosen in the dialog's filter (an index out of range counts as the
// default).
const ChapterFormat& ChapterFormatFor(std::string_view fileName, std::size_t filterIndex);

// The writers, one per format, for their own tests.
std::string TimeCodeFile(const ChapterPoints& points);
std::string MatroskaXml(const ChapterPoints& points);
std::string OgmSimpleChapters(const ChapterPoints& points);
std::string FfmpegMetadata(const ChapterPoints& points);
std::string VideoDescriptionList(const ChapterPoints& points);

}  // namespace kv
