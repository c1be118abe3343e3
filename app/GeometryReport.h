// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// For the end-to-end flows on Wayland, where no other program can read a
// window's size: with KELVANE_GEOMETRY_REPORT naming a file, a line is added
// to it each time the window's size, state or flags change and when it
// closes: "client WxH frame L,T,R,B states N flags N" (Qt's numbers).
// Nothing is done without the variable.
void ReportGeometryOf(QWidget* window);
