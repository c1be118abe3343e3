// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/SettingsSection.h"

#include <algorithm>

namespace kv {

int ReadRangedInteger(const IniFile& file, const std::string& section, const char* key, int fallback, int min, int max,
                      OutOfRange outOfRange) {
  const int value = file.ReadInteger(section, key, fallback);
  switch (outOfRange) {
    case OutOfRange::kClamped:
      return std::clamp(value, min, max);
    case OutOfRange::kFallback:
      return value >= min && value <= max ? value : fallback;
    case OutOfRange::kKept:
      break;
  }
  return value;
}

std::optional<int> ReadOptionalInteger(const IniFile& file, const std::string& section, const char* key) {
  int value = 0;
  if (!ParseProfileInteger(file.ReadString(section, key, ""), value)) return std::nullopt;
  return value;
}

}  // namespace kv
