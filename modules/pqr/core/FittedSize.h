// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>

namespace kv {

struct FittedSize {
  int width = 0;
  int height = 0;
};

// width x height reduced to fit boundWidth x boundHeight with its proportions
// kept (the limiting side lands exactly on the bound, the other truncated to
// whole pixels), never enlarged; 0 x 0 when either is empty. The panel draws
// at this size and the decoders that reduce as they decode aim at it.
inline FittedSize FitWithin(int width, int height, int boundWidth, int boundHeight) {
  if (width <= 0 || height <= 0 || boundWidth <= 0 || boundHeight <= 0) return {};
  const std::int64_t w = width;
  const std::int64_t h = height;
  const std::int64_t bw = boundWidth;
  const std::int64_t bh = boundHeight;
  if (w <= bw && h <= bh) return {width, height};
  if (w * bh >= h * bw) return {boundWidth, static_cast<int>(std::max<std::int64_t>(1, h * bw / w))};
  return {static_cast<int>(std::max<std::int64_t>(1, w * bh / h)), boundHeight};
}

}  // namespace kv
