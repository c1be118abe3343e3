// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/LockButton.h"

#include <QAccessible>

TkvLockButton::TkvLockButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void TkvLockButton::SetLocked(bool locked) {
  const bool changed = locked != locked_;
  locked_ = locked;
  const QString state = locked ? tr("locked") : tr("unlocked");
  const QString hint = toolTip();
  setAccessibleDescription(hint.isEmpty() ? state : state + QStringLiteral(". ") + hint);
  if (!changed) return;
  QAccessible::State checked;
  checked.checked = true;
  QAccessibleStateChangeEvent event(this, checked);
  QAccessible::updateAccessibility(&event);
}
