// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/core/ChapterSettings.h"

namespace kv {

namespace {
// Moves the generator's values between an ini section and an array, with kChapterSettings
// supplying key, range and fallback by index.
const char* const kSection = "CPG";
}  // namespace

ChapterSettings ReadChapterSettings(const IniFile& file) {
  return ReadSection<ChapterSettings>(file, kSection, kChapterSettings);
}

void WriteChapterSettings(IniFile& file, const ChapterSettings& settings) {
  WriteSection<ChapterSettings>(file, kSection, kChapterSettings, settings);
}

}  // namespace kv
