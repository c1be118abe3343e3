// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace kv {

// For a control with no context menu of its own: a right click, the Menu key
// and Shift+F10 on it open the window's pop-up menu, as on every other
// control. A combo box would otherwise take the request and drop it.
inline void LeaveContextMenuToWindow(QWidget* control) { control->setContextMenuPolicy(Qt::NoContextMenu); }

}  // namespace kv
