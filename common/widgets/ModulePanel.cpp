// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ModulePanel.h"

#include <QMouseEvent>
#include <QVariant>

bool TkvModulePanel::HostIsSlim() const { return window()->property("PrefsSlim").toBool(); }

// An accepted press is not passed on to the parent widgets, so the window never sees it.
void TkvModulePanel::mousePressEvent(QMouseEvent* event) { event->accept(); }
