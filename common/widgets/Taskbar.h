// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kv {

// Enable/disable and show/hide the desktop taskbar while a full-screen view is
// open. Linux desktops expose no taskbar window to other programs, so there is
// none to find and both do nothing; full-screen windows cover the panel anyway.
inline void SetTaskbarEnabled(bool enabled) { (void)enabled; }
inline void SetTaskbarVisible(bool visible) { (void)visible; }

}  // namespace kv
