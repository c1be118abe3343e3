// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// The button that takes or releases one lock of a calculator. It looks and
// acts as a plain push button whose caption the module sets; it also holds
// whether its lock is on, so that a screen reader hears it as a toggle in
// that state, and hears the state again whenever it changes.
class TkvLockButton : public QPushButton {
  Q_OBJECT

 public:
  TkvLockButton(const QString& caption, QWidget* parent);

  bool Locked() const { return locked_; }
  // Also puts the state's word before the hint's words in the description,
  // which takes the hint's place for a screen reader.
  void SetLocked(bool locked);

 private:
  bool locked_ = false;
};
