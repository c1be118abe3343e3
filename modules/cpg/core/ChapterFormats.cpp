// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/core/ChapterFormats.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "modules/cpg/core/ChapterFile.h"

namespace kv {
namespace {

// "Chapter 01": numbered from 1, zero-padded to the width of the last number,
// two digits at least.
std::string ChapterName(std::size_t index, std::size_t count) {
  const std::string number = std::to_string(index + 1);
  // The count, not the index, sets the width, so the names of one list line up: the first of 10
  // chapters is 01, the first of 100 is 001.
  const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
  // The min keeps the unsigned subtraction from wrapping should the number have more digits than
  // the count.
  return "Chapter " + std::string(width - std::min(width, number.size()), '0') + number;
}

// The OGM key: "CHAPTER01", the same width as the name's number.
std::string OgmKey(std::size_t index, std::size_t count) {
  // Skips the eight characters of "Chapter " and keeps the padded number, so this 8 and the prefix
  // in ChapterName have to change together.
  return "CHAPTER" + ChapterName(index, count).substr(8);
}

// The end of a chapter: the next one's start, or for the last one its start
// plus the interval.
std::int64_t ChapterEnd(const ChapterPoints& points, std::size_t index) {
  // Needs an index below starts.size(). With starts 0 and 4005 and interval 3000 the chapters end
  // at 4005 and 7005.
  return index + 1 < points.starts.size() ? points.starts[index + 1]
                                          : points.starts[index] + points.interval;
}

// "0:04", "12:30", "1:02:03": minutes without a leading zero below an hour,
// whole seconds cut, as video sites read them in a description.
std::string ShortTimestamp(std::int64_t milliseconds) {
  // A negative time counts as 0 and the division cuts the fraction, so 4999 ms is 4 s.
  const std::int64_t seconds = std::max<std::int64_t>(0, milliseconds) / 1000;
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds % 3600 / 60;
  auto twoDigits = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  // Minutes are padded only behind an hour figure: 3723 s starts as "1:02", 604 s as "10".
  std::string out =
      hours > 0 ? std::to_string(hours) + ":" + twoDigits(minutes) : std::to_string(minutes);
  return out + ":" + twoDigits(seconds % 60);
}

// Compares backwards from the last character and folds only ASCII letters, so the locale plays no
// part. The length check comes first because std::equal would otherwise read past the start of a
// shorter text.
bool EndsWithNoCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    return lower(a) == lower(b);
  });
}

// The row number is the filter index ChapterFormatFor receives. Row 0 has to stay the default: it
// is the fallback for an index out of range and the row the search by name leaves out.
constexpr std::array<ChapterFormat, 5> kFormats{{
    {"Chapter files (*.txt)", "txt", TimeCodeFile},
    {"Matroska chapters XML (*.xml)", "xml", MatroskaXml},
    {"OGM simple chapters (*.ogm.txt)", "ogm.txt", OgmSimpleChapters},
    {"FFmpeg metadata (*.ffmeta)", "ffmeta", FfmpegMetadata},
    {"Video description chapters (*.chapters.txt)", "chapters.txt", VideoDescriptionList},
}};

}  // namespace

std::span<const ChapterFormat> ChapterFormats() { return kFormats; }

const ChapterFormat& ChapterFormatFor(std::string_view fileName, std::size_t filterIndex) {
  const ChapterFormat* byName = nullptr;
  // The default row is left out because a plain ".txt" says nothing about the format: "film.txt"
  // with filter 2 stays OGM.
  for (const ChapterFormat& format : ChapterFormats().subspan(1)) {
    // The longest matching extension wins, so ".chapters.txt" is not ".txt".
    if (EndsWithNoCase(fileName, "." + std::string(format.extension)) &&
        (!byName || format.extension.size() > byName->extension.size()))
      byName = &format;
  }
  if (byName) return *byName;
  return filterIndex < kFormats.size() ? kFormats[filterIndex] : kFormats[0];
}

// This writer follows points.decimals and ends lines with CR LF; the ones below ignore that
// setting and end them with LF.
std::string TimeCodeFile(const ChapterPoints& points) {
  return ChapterFileBytes(ChapterTimeCodes(points));
}

std::string MatroskaXml(const ChapterPoints& points) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE Chapters SYSTEM \"matroskachapters.dtd\">\n"
      "<Chapters>\n"
      "  <EditionEntry>\n";
  const std::size_t count = points.starts.size();
  for (std::size_t i = 0; i < count; ++i) {
    out += "    <ChapterAtom>\n";
    // Three decimals and six zeros make nanoseconds: 4005 ms becomes 00:00:04.005000000.
    out += "      <ChapterTimeStart>" + FormatChapterTime(points.starts[i], 3) +
           "000000</ChapterTimeStart>\n";
    out += "      <ChapterDisplay>\n";
    // ChapterName yields only letters, a space and digits, so nothing here needs XML escaping.
    out += "        <ChapterString>" + ChapterName(i, count) + "</ChapterString>\n";
    out += "        <ChapterLanguage>eng</ChapterLanguage>\n";
    out += "      </ChapterDisplay>\n";
    out += "    </ChapterAtom>\n";
  }
  return out + "  </EditionEntry>\n</Chapters>\n";
}

std::string OgmSimpleChapters(const ChapterPoints& points) {
  std::string out;
  const std::size_t count = points.starts.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string key = OgmKey(i, count);
    out += key + "=" + FormatChapterTime(points.starts[i], 3) + "\n" + key +
           "NAME=" + ChapterName(i, count) + "\n";
  }
  return out;
}

std::string FfmpegMetadata(const ChapterPoints& points) {
  std::string out = ";FFMETADATA1\n";
  const std::size_t count = points.starts.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A time base of 1/1000 makes START and END plain milliseconds, so the stored starts go in
    // unconverted.
    out += "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=" + std::to_string(points.starts[i]) +
           "\nEND=" + std::to_string(ChapterEnd(points, i)) + "\ntitle=" + ChapterName(i, count) +
           "\n";
  }
  return out;
}

std::string VideoDescriptionList(const ChapterPoints& points) {
  std::string out;
  const std::size_t count = points.starts.size();
  for (std::size_t i = 0; i < count; ++i)
    out += ShortTimestamp(points.starts[i]) + " " + ChapterName(i, count) + "\n";
  return out;
}

}  // namespace kv
