// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/AspectRatio.h"

#include <algorithm>

#include "common/core/NumberFormat.h"

namespace kv {

// Matches ratios to presets by comparing short text instead of doubles, so nearby values share a
// row: 1.3333 and 1.3399 both become "1,33" and select 4:3, while 1.34 selects nothing.
std::string RatioText(double ratio) {
  static const Separators kComma{",", ""};
  return FormatGeneral(ratio, kComma).substr(0, 4);
}

std::optional<int> PresetOfRatio(double ratio) {
  const std::string text = RatioText(ratio);
  for (std::size_t i = 0; i < kAspectPresets.size(); ++i)
    if (kAspectPresets[i].ratioText == text) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> PresetOfEntry(std::string_view entry) {
  for (std::size_t i = 0; i < kAspectPresets.size(); ++i)
    if (kAspectPresets[i].entry == entry) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> TermValue(std::string_view term) {
  if (term.empty() || term.size() > 2 ||
      !std::all_of(term.begin(), term.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  for (const char c : term) value = value * 10 + (c - '0');
  return value >= 1 ? std::optional<int>(value) : std::nullopt;
}

}  // namespace kv
