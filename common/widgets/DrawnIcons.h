// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace kv {

// Button pictures drawn rather than looked up in the desktop's icon theme or
// read from image files: either would cost a panel's first showing several
// milliseconds, at start-up too when it is the panel shown first.

// Two overlapping sheets.
QIcon CopyIcon();
// A diskette.
QIcon SaveIcon();

}  // namespace kv
