// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A vertical up/down (spin) control with signed 16-bit position, range and
// step, no wrap-around. While paired with a line edit, a step reads the
// position from the edit's text and writes the new one back with thousands
// separators; unpaired it keeps its own position.
class TdpUpDown : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Position READ Position WRITE SetPosition)
  Q_PROPERTY(int Min READ Min WRITE SetMin)
  Q_PROPERTY(int Max READ Max WRITE SetMax)
  Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)

 public:
  explicit TdpUpDown(QWidget* parent = nullptr);

  int Position() const;
  void SetPosition(int value);
  int Min() const { return min_; }
  void SetMin(int value) { min_ = Clamp16(value); }
  int Max() const { return max_; }
  void SetMax(int value) { max_ = Clamp16(value); }
  int Increment() const { return increment_; }
  void SetIncrement(int value) { increment_ = value; }
  // Whether the number written into the paired edit carries thousands
  // separators; off for edits too short to hold them.
  void SetThousands(bool on) { thousands_ = on; }

  // Pairs with edit (writing the current position into it), or unpairs for nullptr.
  void SetAssociate(QLineEdit* edit);
  QLineEdit* Associate() const { return associate_; }

  // One step up (true) or down, as a button press or an arrow key does.
  void Step(bool up);

 signals:
  // Every step request, whether or not the position could move.
  void Clicked(bool up);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static int Clamp16(int value);
  void WritePosition();

  QToolButton* up_;
  QToolButton* down_;
  QPointer<QLineEdit> associate_;
  int position_ = 0;
  int min_ = 0;
  int max_ = 100;
  int increment_ = 1;
  bool thousands_ = true;
};
