// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFocusFrame>
#include <QList>
#include <QPointer>

// A thick two-tone ring drawn around whichever control of one window has the
// keyboard focus, on top of everything in it: the style's own mark is a thin
// light line that vanishes on the black and green backgrounds. The ring also
// takes in a caption beside the control that names it (a check box's text).
// As a focus frame it is no control of its own: the accessibility tree leaves
// it out, so a screen reader never meets it.
class TkvFocusRing : public QFocusFrame {
  Q_OBJECT

 public:
  explicit TkvFocusRing(QWidget* window);

  // The control the ring surrounds now, or nullptr while it is hidden.
  QWidget* Target() const { return target_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow(QWidget* focused);
  void Place();
  QRect Surrounded() const;

  QPointer<QWidget> target_;
  QList<QPointer<QWidget>> watched_;  // target_ and the panels it lies in
};
