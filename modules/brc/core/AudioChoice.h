// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

namespace kv {

enum class AudioFormat { None, MPEG, PCM };

inline constexpr int kMaxAudioStreams = 9;
// The per-stream rates offered for MPEG audio, in Kbps, in list order.
inline constexpr std::array<int, 10> kMpegAudioRatesKbps = {64,  96,  112, 128, 160,
                                                           192, 224, 256, 320, 384};
inline constexpr int kPcmAudioRateKbps = 1536;

// The audio lists hold their choices in this order; an index outside a list
// (no selection) stands for no format and no rate.
inline constexpr AudioFormat AudioFormatAt(int index) {
  return index == 0 ? AudioFormat::MPEG : index == 1 ? AudioFormat::PCM : AudioFormat::None;
}
inline constexpr int MpegAudioRateAt(int index) {
  return index >= 0 && index < static_cast<int>(kMpegAudioRatesKbps.size())
             ? kMpegAudioRatesKbps[static_cast<std::size_t>(index)]
             : 0;
}

}  // namespace kv
