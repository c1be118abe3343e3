// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TitleStrip.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "common/widgets/Fonts.h"
#include "common/widgets/Theme.h"

// Draws the active caption as a band and reports presses on it. SetCaption stores the text and
// schedules a repaint, and paintEvent then reads it. Presses other than the secondary button
// become the pressed signal, which the window can connect to.
TkvTitleStrip::TkvTitleStrip(QWidget* parent) : QWidget(parent) {
  QFont font(kv::InstalledFamily(QStringLiteral("Comic Sans MS")), 10);
  font.setBold(true);
  setFont(font);
}

void TkvTitleStrip::SetCaption(const QString& caption) {
  caption_ = caption;
  setAccessibleName(caption);
  update();
}

void TkvTitleStrip::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  // An empty caption leaves the strip plain black.
  if (caption_.isEmpty()) return;
  // Leaves a 2-pixel black frame: a 100 by 20 strip gets a 96 by 16 band.
  const QRect band = rect().adjusted(2, 2, -2, -2);
  QLinearGradient gradient(band.topLeft(), band.topRight());
  gradient.setColorAt(0, kv::AccentColor());
  gradient.setColorAt(1, QColor(55, 53, 7));
  p.fillRect(band, gradient);
  p.setPen(Qt::black);
  p.drawText(band.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

void TkvTitleStrip::mousePressEvent(QMouseEvent* event) {
  // Only the left button moves the window (the window manager's move ends
  // when it is let go); the secondary button is left to the pop-up menu.
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  emit pressed();
}
