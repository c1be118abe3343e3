// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// "hh:mm:ss" (hours not wrapped at 24, at least two digits each) and, for
// decimals 1 to 3, "." and that many leading digits of the three-digit
// millisecond fraction: cut, not rounded. decimals below 0 count as 0, above 3
// as 3. A negative time is written as its magnitude after a "-".
std::string FormatChapterTime(std::int64_t milliseconds, int decimals);

// A generated list before it is written out: the start of every chapter in
// milliseconds, the zero point first, the interval (which also gives the last
// chapter its length in the formats that need an end) and the decimals the
// list shows.
struct ChapterPoints {
  std::vector<std::int64_t> starts;
  std::int64_t interval = 0;
  int decimals = 3;
};

// The zero point, then chapters - 1 starts at beginAt, beginAt + interval, ...
// The times are summed in 64 bits, so no combination of values overflows.
// chapters below 1 still give the zero point alone.
ChapterPoints GenerateChapterPoints(int beginAt, int interval, int chapters, int decimals);

// One time code per chapter, as the list shows them.
std::vector<std::string> ChapterTimeCodes(const ChapterPoints& points);

}  // namespace kv
