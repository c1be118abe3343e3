// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace kv {

// The names the summary looks up, with the tag numbers they stand for,
// whatever the library calls those tags.
inline constexpr std::array<std::pair<std::string_view, std::uint16_t>, 15> kSummaryTags{{
    {"Make", 0x010F},
    {"Model", 0x0110},
    {"DateTime", 0x0132},
    {"ExifImageWidth", 0xA002},
    {"ExifImageLength", 0xA003},
    {"ISOSpeedRatings", 0x8827},
    {"FNumber", 0x829D},
    {"ExposureTime", 0x829A},
    {"ExposureProgram", 0x8822},
    {"ExposureMode", 0xA402},
    {"Flash", 0x9209},
    {"FocalLength", 0x920A},
    {"FocalLengthin35mmFilm", 0xA405},
    {"MeteringMode", 0x9207},
    {"WhiteBalance", 0xA403},
}};

inline bool IsSummaryTag(std::uint16_t number) {
  return std::ranges::any_of(kSummaryTags, [number](const auto& entry) { return entry.second == number; });
}

}  // namespace kv
