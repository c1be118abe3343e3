// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

// A picture control: draws its picture centred, reduced to fit when larger
// and never enlarged, on the background of its parent or on black.
class TkvPictureView : public QWidget {
  Q_OBJECT

 public:
  explicit TkvPictureView(QWidget* parent = nullptr);

  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  // Where the picture lands within the control, empty without one.
  QRect PictureRect() const;

 signals:
  void clicked();
  // A double click, or Enter or Space while the control has the focus.
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QImage picture_;
  QImage shown_;  // picture_ at the size it is drawn
};
