// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <random>

#include "modules/brc/core/BitrateSettings.h"

namespace kv::test {

// Random sections "BRC" that reach the corners where the calculator's rules
// meet: most values at or next to a bound, nine PCM streams and tiny or huge
// sizes often, and now and then a value no list or range holds.
class RandomSections {
 public:
  explicit RandomSections(unsigned seed) : random_(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <typename T, std::size_t N>
  T OneOf(const T (&values)[N]) {
    return values[Between(0, static_cast<int>(N) - 1)];
  }

  // Near a bound, a step or a page beside one, or anywhere in between.
  int Around(int low, int high, int step) {
    switch (Between(0, 5)) {
      case 0: return low;
      case 1: return high;
      case 2: return low + step * Between(-1, 3);
      case 3: return high - step * Between(-1, 3);
      default: return Between(low, high);
    }
  }

  BitrateSettings Next() {
    BitrateSettings s;
    s.audioStreams = Chance(3) ? OneOf({-1, 10, 57}) : Chance(40) ? 9 : Between(0, 9);
    s.audioFormat = Chance(3) ? OneOf({-1, 2}) : Between(0, 1);
    s.audioBitrate = Chance(3) ? OneOf({-1, 10}) : Between(0, 9);
    s.videoBitrate = Around(0, 99999, 100);
    s.videoMax = Chance(5) ? OneOf({0, 3}) : Between(1, 2);
    s.lengthMax = 3600 * Between(1, 9);
    s.length = Around(1, s.lengthMax, 60);
    s.fps = OneOf({15, 24, 25, 29, 30});
    s.fileSizeMax = Chance(10) ? Between(1, 9999) : 1024 * Between(1, 9);
    s.fileSize = Chance(30) ? Between(1, 200) : Around(1, s.fileSizeMax, 100);
    s.lockButton = Chance(3) ? 7 : Between(0, 3);
    return s;
  }

 private:
  std::mt19937 random_;
};

}  // namespace kv::test
