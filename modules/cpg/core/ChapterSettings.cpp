// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/core/ChapterSettings.h"

#include <algorithm>
#include <cstddef>

#include "common/core/IniFile.h"

namespace kv {

namespace {
// Moves the generator's values between an ini section and an array, with kChapterSettings
// supplying key, range and fallback by index.
const char* const kSection = "CPG";
}  // namespace

ChapterSettings ReadChapterSettings(const IniFile& file) {
  ChapterSettings s;
  for (std::size_t i = 0; i < kChapterSettings.size(); ++i) {
    const ChapterSetting& c = kChapterSettings[i];
    // The fallback passes through the clamp too, so it has to lie within its own range.
    s.values[i] = std::clamp(file.ReadInteger(kSection, c.key, c.fallback), c.min, c.max);
  }
  return s;
}

void WriteChapterSettings(IniFile& file, const ChapterSettings& settings) {
  // Values go out as they stand; the range is applied on reading.
  for (std::size_t i = 0; i < kChapterSettings.size(); ++i)
    file.WriteInteger(kSection, kChapterSettings[i].key, settings.values[i]);
}

}  // namespace kv
