// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <Qt>

#include <optional>

class QWindow;

// The frame the window manager would put around a fixed-size window with
// these flags, asked before any such window is mapped: a window that starts
// frameless has no frame of its own to measure. Nothing when the platform
// cannot tell (not X11, or no window manager that answers).
std::optional<QMargins> EstimateFrameMargins(Qt::WindowFlags flags);

// The frame the window manager says it gave this window (_NET_FRAME_EXTENTS).
// Nothing while it has said nothing, or when it never does: a manager that
// does not report its frame may draw one with a shadow around the window,
// and the distance from the client to the outermost window is no frame.
std::optional<QMargins> ReportedFrameMargins(const QWindow& window);
