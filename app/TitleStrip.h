// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The title strip: one band with the active module's caption in black bold
// Comic Sans MS over a gradient from the accent colour to its dark shade.
// Pressing it with the left button moves the window.
class TkvTitleStrip : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

 public:
  explicit TkvTitleStrip(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

 signals:
  void pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString caption_;
};
