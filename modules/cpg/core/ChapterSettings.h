// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace kv {

class IniFile;

// One of the four values of the chapter point generator: its key in the
// section "CPG", its range and the value a missing key gives.
struct ChapterSetting {
  const char* key;
  int min;
  int max;
  int fallback;
};

// Begin at and Interval in milliseconds, Chapters, Decimals: the order of the
// keys in the section.
enum ChapterValue { kBeginAt, kInterval, kChapters, kDecimals };
inline constexpr std::array<ChapterSetting, 4> kChapterSettings = {{
    {"S", 0, 30000, 4000},
    {"I", 0, 30000, 3000},
    {"C", 1, 97, 10},
    {"D", 0, 3, 3},
}};

// What the generator keeps in the section "CPG", indexed by ChapterValue.
struct ChapterSettings {
  std::array<int, 4> values{kChapterSettings[kBeginAt].fallback,
                            kChapterSettings[kInterval].fallback,
                            kChapterSettings[kChapters].fallback,
                            kChapterSettings[kDecimals].fallback};
  bool operator==(const ChapterSettings&) const = default;
};

// A missing key gives its fallback; a stored value outside its range is
// brought to the nearer end of it, as the value's field would.
ChapterSettings ReadChapterSettings(const IniFile& file);
void WriteChapterSettings(IniFile& file, const ChapterSettings& settings);

}  // namespace kv
