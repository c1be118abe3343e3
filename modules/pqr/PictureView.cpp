#include "modules/pqr/PictureView.h"

#include <QMouseEvent>
#include <QPainter>

#include "modules/pqr/PictureFit.h"

TkvPictureView::TkvPictureView(QWidget* parent) : QWidget(parent) {}

void TkvPictureView::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

QRect TkvPictureView::PictureRect() const { return kv::FitPicture(picture_.size(), rect()); }

void TkvPictureView::paintEvent(QPaintEvent* /*event*/) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(PictureRect(), picture_);
}

void TkvPictureView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

void TkvPictureView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}
