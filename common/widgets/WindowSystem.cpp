// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/WindowSystem.h"

#include <QGuiApplication>

namespace {
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
}  // namespace

bool PlatformPlacesWindows() { return !OnWayland(); }

bool PlatformKeepsWindowsOnTop() { return !OnWayland(); }

bool PlatformDrawsCaptions() { return !OnWayland(); }
