// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/PictureFit.h"

#include "modules/pqr/core/FittedSize.h"

namespace kv {

// Centres the size FitWithin gives inside area; a zero width means nothing to draw, and an odd
// spare pixel falls right or below.
QRect FitPicture(QSize picture, QRect area) {
  const FittedSize drawn = FitWithin(picture.width(), picture.height(), area.width(), area.height());
  if (drawn.width == 0) return {};
  return {area.x() + (area.width() - drawn.width) / 2, area.y() + (area.height() - drawn.height) / 2, drawn.width,
          drawn.height};
}

}  // namespace kv
