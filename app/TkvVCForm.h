// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QWidget>

// A never-shown window that holds the menu icons every window shares.
class TkvVCForm : public QWidget {
  Q_OBJECT

 public:
  enum Icon { Help = 0, Exit = 2, About = 3 };

  explicit TkvVCForm(QWidget* parent = nullptr);
  QIcon ImageList(Icon index) const;
};
