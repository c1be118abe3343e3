// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/PictureView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "modules/pqr/PictureFit.h"

// Keeps the picture as given beside a copy at the drawn size, which painting makes when the two
// sizes differ. Mouse and key input becomes the two signals. Mouse events also go on to QWidget,
// while a key that is acted on stops here.
TkvPictureView::TkvPictureView(QWidget* parent) : QWidget(parent) {}

void TkvPictureView::SetPicture(const QImage& picture) {
  picture_ = picture;
  // Without this a new picture landing at the same size would be drawn from the old copy.
  shown_ = QImage();
  update();
}

QRect TkvPictureView::PictureRect() const { return kv::FitPicture(picture_.size(), rect()); }

void TkvPictureView::paintEvent(QPaintEvent* /*event*/) {
  if (picture_.isNull()) return;
  const QRect place = PictureRect();
  // A camera picture reduced at every paint would cost tens of milliseconds
  // each time; it is reduced once per size instead.
  if (shown_.size() != place.size())
    shown_ = place.size() == picture_.size()
                 ? picture_
                 : picture_.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter(this).drawImage(place.topLeft(), shown_);
}

void TkvPictureView::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the control is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

void TkvPictureView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

void TkvPictureView::keyPressEvent(QKeyEvent* event) {
  // The keypad's Enter carries KeypadModifier, which must not count as a modifier here.
  if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      emit doubleClicked();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}
