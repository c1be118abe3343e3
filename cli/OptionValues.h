// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "modules/brc/core/AudioChoice.h"
#include "modules/brc/core/BitrateModel.h"

namespace kvcli {

// The values the options take, checked alike by the argument parser and by
// the program's own line reader, which leaves a line to the parser when one
// is outside them so the parser's message is the one given.

struct IntRange {
  int min;
  int max;
};

inline constexpr IntRange kBrcSizeRange{0, 9999};
inline constexpr IntRange kBrcAudioStreamsRange{0, kv::kMaxAudioStreams};
inline constexpr IntRange kBrcFpsRange{1, 1000};
inline constexpr IntRange kBrcLengthMaxRange{1, 9};
inline constexpr std::array<int, 9> kBrcSizeMaxes{1024, 2048, 3072, 4096, 5120, 6144, 7168, 8192, 9216};
inline constexpr std::array<std::pair<std::string_view, int>, 3> kBrcLocks{{{"video", kv::BitrateModel::kLockVideo},
                                                                            {"length", kv::BitrateModel::kLockLength},
                                                                            {"size", kv::BitrateModel::kLockFileSize}}};
// Letter case does not matter in these names.
inline constexpr std::array<std::pair<std::string_view, int>, 2> kBrcAudioFormats{{{"mpeg", 0}, {"pcm", 1}}};

inline constexpr IntRange kCpgBeginRange{0, 30000};
inline constexpr IntRange kCpgIntervalRange{0, 30000};
inline constexpr IntRange kCpgChaptersRange{1, 97};
inline constexpr IntRange kCpgDecimalsRange{0, 3};
// The --format names and the extensions of the chapter formats they stand
// for; letter case does not matter in the names.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kCpgFormats{
    {{"txt", "txt"},
     {"matroska", "xml"},
     {"ogm", "ogm.txt"},
     {"ffmetadata", "ffmeta"},
     {"timestamps", "chapters.txt"}}};

}  // namespace kvcli
