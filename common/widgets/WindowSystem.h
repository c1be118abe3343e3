// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <optional>

class QWindow;

// What the platform lets a client do with its own windows. Wayland keeps
// both to the compositor: a client can neither read nor set where its window
// lies, nor keep it above others.
bool PlatformPlacesWindows();
// On X11, only a window manager that lists _NET_WM_STATE_ABOVE keeps a
// window above others; asked of the display each time.
bool PlatformKeepsWindowsOnTop();
// Whether a framed window gets a title bar with a close box. The program asks
// Qt for none on Wayland (DisplayPlatform), so its own close button stays.
bool PlatformDrawsCaptions();
// Whether the window manager says how big the frames it draws are
// (_NET_FRAME_EXTENTS in _NET_SUPPORTED on X11). One that does not (weston's)
// may draw a frame with a shadow that no client can tell from a border.
bool WindowManagerReportsFrames();
// Where the display has the window's client area now, on X11. Qt's own
// geometry misses a move that a window manager makes without telling the
// client (weston's moves its frame alone). Nothing on other platforms.
std::optional<QPoint> ClientPlaceOnScreen(const QWindow& window);
