// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QScreen;
class TkvPictureView;

// The full-screen picture preview: a borderless, top-most black window over
// the whole monitor, made once at start-up and kept hidden between showings.
// It holds its own copy of the picture; a click anywhere or Escape closes it.
class TfrmPicView : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmPicView(QWidget* parent = nullptr);

  // Copies picture (a null one gives a black screen) and shows the window
  // modally over screen (the primary one when null).
  void Open(const QImage& picture, QScreen* screen);
  // The picture shown while open, in place of the one given when opened:
  // the whole picture may arrive after the window was asked for.
  void ShowPicture(const QImage& picture);
  const QImage& Picture() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TkvPictureView* imMain_;
};
