// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/core/ChapterList.h"

#include <algorithm>
#include <cstdint>

namespace kv {
namespace {

// Turns a begin time, an interval and a count into chapter starts, and those into text.
// GenerateChapterPoints computes the starts in milliseconds, ChapterTimeCodes formats each with
// the decimals stored beside them, and BuildChapterList chains the two. As the starts stay numbers
// until then, other code can format the same points differently.
void AppendTwoDigitsAtLeast(std::string& out, std::uint64_t value) {
  if (value < 10) out += '0';
  out += std::to_string(value);
}

}  // namespace

std::string FormatChapterTime(std::int64_t milliseconds, int decimals) {
  std::string out;
  if (milliseconds < 0) out += '-';
  // Negating as unsigned is defined even for the lowest 64-bit value, whose magnitude a signed one
  // cannot hold.
  const std::uint64_t magnitude =
      milliseconds < 0 ? 0 - static_cast<std::uint64_t>(milliseconds)
                       : static_cast<std::uint64_t>(milliseconds);
  const std::uint64_t fraction = magnitude % 1000;
  const std::uint64_t whole = magnitude / 1000;
  AppendTwoDigitsAtLeast(out, whole / 3600);
  out += ':';
  AppendTwoDigitsAtLeast(out, whole % 3600 / 60);
  out += ':';
  AppendTwoDigitsAtLeast(out, whole % 60);

  const int shown = std::clamp(decimals, 0, 3);
  if (shown > 0) {
    // All three digits are built and only the first ones appended, which cuts instead of rounding:
    // 567 with one decimal gives ".5".
    const char digits[] = {static_cast<char>('0' + fraction / 100),
                           static_cast<char>('0' + fraction / 10 % 10),
                           static_cast<char>('0' + fraction % 10)};
    out += '.';
    out.append(digits, static_cast<std::size_t>(shown));
  }
  return out;
}

ChapterPoints GenerateChapterPoints(int beginAt, int interval, int chapters, int decimals) {
  ChapterPoints points{{0}, interval, decimals};
  // The 64-bit k widens the product and the sum. The zero point already counts as one chapter, so
  // 3 chapters add k = 0 and k = 1.
  for (std::int64_t k = 0; k + 1 < chapters; ++k) points.starts.push_back(beginAt + k * interval);
  return points;
}

std::vector<std::string> ChapterTimeCodes(const ChapterPoints& points) {
  std::vector<std::string> lines;
  lines.reserve(points.starts.size());
  for (const std::int64_t start : points.starts)
    lines.push_back(FormatChapterTime(start, points.decimals));
  return lines;
}

}  // namespace kv
