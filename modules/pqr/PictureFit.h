// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace kv {

// Where a picture is drawn inside area: centred, reduced to fit with its
// proportions kept when larger (scaled sides truncated to whole pixels),
// never enlarged. An empty picture gives an empty rectangle.
QRect FitPicture(QSize picture, QRect area);

}  // namespace kv
