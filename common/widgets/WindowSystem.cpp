// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

#include "common/widgets/X11Properties.h"

namespace {
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
}  // namespace

bool PlatformPlacesWindows() { return !OnWayland(); }

bool PlatformKeepsWindowsOnTop() {
  if (OnWayland()) return false;
  xcb_connection_t* c = kv::x11::Connection();
  return !c || kv::x11::Supported(c, kv::x11::Atom(c, "_NET_WM_STATE_ABOVE"));
}

bool WindowManagerReportsFrames() {
  xcb_connection_t* c = kv::x11::Connection();
  return !c || kv::x11::Supported(c, kv::x11::Atom(c, "_NET_FRAME_EXTENTS"));
}

bool PlatformDrawsCaptions() { return !OnWayland(); }

std::optional<QPoint> ClientPlaceOnScreen(const QWindow& window) {
  xcb_connection_t* c = kv::x11::Connection();
  if (!c) return std::nullopt;
  const kv::x11::Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(window.winId()), kv::x11::Root(c), 0, 0),
      nullptr));
  if (!place) return std::nullopt;
  return QPoint(place->dst_x, place->dst_y);
}
