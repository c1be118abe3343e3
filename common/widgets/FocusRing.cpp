// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace {
// Outside the control: one dark, two light and one dark pixel, so the ring
// stands out on black, on the bands' colours and on white fields alike.
constexpr int kRingWidth = 4;
}  // namespace

TkvFocusRing::TkvFocusRing(QWidget* window) : QFocusFrame(window) {
  setObjectName("FocusRing");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

void TkvFocusRing::Follow(QWidget* focused) {
  for (const QPointer<QWidget>& w : std::as_const(watched_))
    if (w) w->removeEventFilter(this);
  watched_.clear();
  target_ = focused && focused->window() == parentWidget() ? focused : nullptr;
  // The control moves with every panel it lies in (Slim view shifts them all).
  for (QWidget* w = target_; w && w != parentWidget(); w = w->parentWidget()) {
    w->installEventFilter(this);
    watched_ << w;
  }
  Place();
}

bool TkvFocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched_.contains(qobject_cast<QWidget*>(watched))) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        Place();
        break;
      default:
        break;
    }
  }
  return QFocusFrame::eventFilter(watched, event);
}

QRect TkvFocusRing::Surrounded() const {
  QWidget* window = parentWidget();
  QRect area(target_->mapTo(window, QPoint(0, 0)), target_->size());
  // A caption on the same row that names the control belongs to it.
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->buddy() != target_ || !label->isVisible()) continue;
    const QRect captionArea(label->mapTo(window, QPoint(0, 0)), label->size());
    if (captionArea.top() < area.bottom() && captionArea.bottom() > area.top()) area |= captionArea;
  }
  return area;
}

void TkvFocusRing::Place() {
  if (!target_ || !target_->isVisible()) {
    hide();
    return;
  }
  setGeometry(Surrounded().adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth));
  raise();
  show();
  update();
}

void TkvFocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto frame = [&painter](QRect r, int thickness, const QColor& colour) {
    painter.fillRect(r.left(), r.top(), r.width(), thickness, colour);
    painter.fillRect(r.left(), r.bottom() - thickness + 1, r.width(), thickness, colour);
    painter.fillRect(r.left(), r.top(), thickness, r.height(), colour);
    painter.fillRect(r.right() - thickness + 1, r.top(), thickness, r.height(), colour);
  };
  frame(rect(), 1, Qt::black);
  frame(rect().adjusted(1, 1, -1, -1), 2, Qt::white);
  frame(rect().adjusted(3, 3, -3, -3), 1, Qt::black);
}
