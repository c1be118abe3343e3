// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAction;
class QObject;

// A menu entry with its own caption that runs `command` and always shows the
// command's check mark, enabled state, icon and status tip. Commands keep their
// shortcuts on the window, so they work while the menu bar is hidden; the
// entry only names the shortcut.
QAction* MenuEntry(QAction* command, const QString& caption, QObject* parent);
