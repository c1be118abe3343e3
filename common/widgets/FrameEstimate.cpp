// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/FrameEstimate.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QWindow>

#include "common/widgets/X11Properties.h"

namespace {

using namespace kv::x11;

// _NET_FRAME_EXTENTS of a window as margins, when the property is there.
std::optional<QMargins> FrameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
  const auto reply = Property(c, window, extents, XCB_ATOM_CARDINAL, 4);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                  static_cast<int>(v[3]));
}

}  // namespace

std::optional<QMargins> ReportedFrameMargins(const QWindow& window) {
  xcb_connection_t* c = Connection();
  if (!c) return std::nullopt;
  return FrameExtents(c, static_cast<xcb_window_t>(window.winId()), Atom(c, "_NET_FRAME_EXTENTS"));
}

std::optional<QMargins> EstimateFrameMargins(Qt::WindowFlags flags) {
  xcb_connection_t* c = Connection();
  if (!c) return std::nullopt;
  const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
  if (!Supported(c, request)) return std::nullopt;

  // Never shown: it only carries the flags the estimate is asked for, and a
  // fixed size like the program's window (a resizable one may get a grip).
  QWindow probe;
  probe.setFlags(flags);
  probe.resize(100, 100);
  probe.setMinimumSize(probe.size());
  probe.setMaximumSize(probe.size());
  probe.create();
  const auto window = static_cast<xcb_window_t>(probe.winId());

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  xcb_send_event(c, 0, Root(c),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);

  // The window manager answers by setting the property; a few round trips
  // at most, so a short wait bounds a manager that never does.
  const QDeadlineTimer deadline(300);
  do {
    if (const auto frame = FrameExtents(c, window, extents)) return frame;
    QThread::msleep(5);
  } while (!deadline.hasExpired());
  return std::nullopt;
}
