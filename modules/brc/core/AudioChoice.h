#pragma once

#include <array>

namespace kv {

enum class AudioFormat { None, MPEG, PCM };

inline constexpr int kMaxAudioStreams = 9;
// The per-stream rates offered for MPEG audio, in Kbps, in list order.
inline constexpr std::array<int, 10> kMpegAudioRatesKbps = {64,  96,  112, 128, 160,
                                                           192, 224, 256, 320, 384};
inline constexpr int kPcmAudioRateKbps = 1536;

}  // namespace kv
