// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/DrawnIcons.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygon>

#include <functional>

namespace kv {
namespace {

constexpr int kSide = 14;

// Drawn for ordinary and for doubled screens, so it stays sharp on both.
QIcon Drawn(const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  for (const int scale : {1, 2}) {
    QPixmap pixmap(kSide * scale, kSide * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    draw(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon CopyIcon() {
  return Drawn([](QPainter& painter) {
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 8, 9);
    painter.drawRect(4, 4, 8, 9);
  });
}

QIcon SaveIcon() {
  return Drawn([](QPainter& painter) {
    // The body with its cut corner, the label above and the shutter below.
    painter.setBrush(QColor(49, 87, 163));
    painter.drawPolygon(QPolygon({{1, 1}, {11, 1}, {12, 2}, {12, 12}, {1, 12}}));
    painter.setBrush(Qt::white);
    painter.drawRect(3, 1, 7, 5);
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(4, 9, 5, 3);
  });
}

}  // namespace kv
