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
// The list indexes of a format and of an MPEG rate, -1 for none the list holds.
inline constexpr int AudioFormatIndex(AudioFormat format) {
  return format == AudioFormat::MPEG ? 0 : format == AudioFormat::PCM ? 1 : -1;
}
inline constexpr int MpegAudioRateIndex(int kbps) {
  for (std::size_t i = 0; i < kMpegAudioRatesKbps.size(); ++i)
    if (kMpegAudioRatesKbps[i] == kbps) return static_cast<int>(i);
  return -1;
}

}  // namespace kv
