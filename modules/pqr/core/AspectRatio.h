// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// One entry of the preset list: its text, the two ratio terms it shows (the
// long side first) and the cut ratio text that selects it.
struct AspectPreset {
  std::string_view entry;
  std::string_view firstTerm;
  std::string_view secondTerm;
  std::string_view ratioText;
};

inline constexpr std::array<AspectPreset, 5> kAspectPresets{{
    {"1:1", "1", "1", "1"},
    {"5:4", "5", "4", "1,25"},
    {"4:3", "4", "3", "1,33"},
    {"3:2", "3", "2", "1,5"},
    {"16:9", "16", "9", "1,77"},
}};

// The ratio as the preset test reads it: the general rendering with a comma
// as decimal separator whatever the regional settings, cut (not rounded) to
// its first four characters. 1.7786 -> "1,77".
std::string RatioText(double ratio);

// Index into kAspectPresets of the row whose ratio text equals RatioText(ratio).
std::optional<int> PresetOfRatio(double ratio);

// Index into kAspectPresets of the row with this entry text.
std::optional<int> PresetOfEntry(std::string_view entry);

// A ratio term as typed: a whole number of 1 to 99 in digits alone, or none
// (empty, half typed, 0).
std::optional<int> TermValue(std::string_view term);

}  // namespace kv
