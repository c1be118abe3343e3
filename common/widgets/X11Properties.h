// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

// What the window manager of an X11 display says through window properties.
namespace kv::x11 {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The application's X11 connection; none on any other platform.
xcb_connection_t* Connection();
xcb_window_t Root(xcb_connection_t* c);
xcb_atom_t Atom(xcb_connection_t* c, const char* name);
// Up to `count` 32-bit values of a property.
Reply<xcb_get_property_reply_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type, std::uint32_t count);
// Whether the window manager lists this feature in _NET_SUPPORTED (false
// without a window manager that keeps the list).
bool Supported(xcb_connection_t* c, xcb_atom_t feature);

}  // namespace kv::x11
