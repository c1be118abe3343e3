// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/PictureFit.h"

#include <algorithm>
#include <cstdint>

namespace kv {

QRect FitPicture(QSize picture, QRect area) {
  if (picture.isEmpty() || area.isEmpty()) return {};
  const std::int64_t w = picture.width();
  const std::int64_t h = picture.height();
  const std::int64_t aw = area.width();
  const std::int64_t ah = area.height();
  std::int64_t drawnW = w;
  std::int64_t drawnH = h;
  // In whole numbers, so the limiting side lands exactly on the area's edge
  // and the other is truncated, as scaling by the smaller quotient would.
  if (w > aw || h > ah) {
    if (w * ah >= h * aw) {
      drawnW = aw;
      drawnH = std::max<std::int64_t>(1, h * aw / w);
    } else {
      drawnH = ah;
      drawnW = std::max<std::int64_t>(1, w * ah / h);
    }
  }
  return {area.x() + static_cast<int>((aw - drawnW) / 2), area.y() + static_cast<int>((ah - drawnH) / 2),
          static_cast<int>(drawnW), static_cast<int>(drawnH)};
}

}  // namespace kv
