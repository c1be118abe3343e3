// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "common/core/SettingsSection.h"

namespace kv {

class IniFile;

// Begin at and Interval in milliseconds, Chapters, Decimals: the order of the
// keys in the section.
enum ChapterValue { kBeginAt, kInterval, kChapters, kDecimals };

// What the generator keeps in the section "CPG", indexed by ChapterValue; a
// new one holds the values a missing key gives.
struct ChapterSettings {
  std::array<int, 4> values{4000, 3000, 10, 3};
  bool operator==(const ChapterSettings&) const = default;
};

template <ChapterValue value>
int& ChapterValueIn(ChapterSettings& settings) {
  return settings.values[value];
}

// One of the four values of the chapter point generator: its key in the
// section "CPG" and its range.
using ChapterSetting = SettingKey<ChapterSettings>;

// A stored value outside its range is brought to the nearer end of it, as
// the value's field would.
inline constexpr std::array<ChapterSetting, 4> kChapterSettings = {{
    {"S", &ChapterValueIn<kBeginAt>, 0, 30000, OutOfRange::kClamped},
    {"I", &ChapterValueIn<kInterval>, 0, 30000, OutOfRange::kClamped},
    {"C", &ChapterValueIn<kChapters>, 1, 97, OutOfRange::kClamped},
    {"D", &ChapterValueIn<kDecimals>, 0, 3, OutOfRange::kClamped},
}};

ChapterSettings ReadChapterSettings(const IniFile& file);
void WriteChapterSettings(IniFile& file, const ChapterSettings& settings);

}  // namespace kv
