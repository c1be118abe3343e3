// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <Qt>

#include <optional>

// The frame the window manager would put around a fixed-size window with
// these flags, asked before any such window is mapped: a window that starts
// frameless has no frame of its own to measure. Nothing when the platform
// cannot tell (not X11, or no window manager that answers).
std::optional<QMargins> EstimateFrameMargins(Qt::WindowFlags flags);
