// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MenuEntry.h"

#include <QAction>

QAction* MenuEntry(QAction* command, const QString& caption, QObject* parent) {
  QString text = caption;
  if (!command->shortcut().isEmpty())
    text += '\t' + command->shortcut().toString(QKeySequence::NativeText);
  auto* entry = new QAction(text, parent);
  entry->setObjectName(command->objectName() + QStringLiteral("Entry"));
  entry->setCheckable(command->isCheckable());
  auto sync = [entry, command] {
    entry->setChecked(command->isChecked());
    entry->setEnabled(command->isEnabled());
    entry->setIcon(command->icon());
    entry->setStatusTip(command->statusTip());
  };
  sync();
  QObject::connect(command, &QAction::changed, entry, sync);
  QObject::connect(command, &QAction::toggled, entry, sync);
  QObject::connect(entry, &QAction::triggered, command, [command, sync] {
    command->trigger();
    sync();
  });
  return entry;
}
