// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;

namespace kv {

// Runs the dialog modal and returns its result, leaving the keyboard focus in
// the window that has the activation once the dialog has gone. A pop-up the
// dialog leaves open (its file name completion after Return, for one) is
// closed with it; an activation the window manager hands back while such a
// pop-up is still open is one Qt's widgets drop, which left the window with
// no focus until it was clicked, and it is taken up here.
int RunModal(QDialog& dialog);

}  // namespace kv
