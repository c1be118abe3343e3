// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// For the end-to-end flows on Wayland, where no other program can read a
// window's size: with KELVANE_GEOMETRY_REPORT naming a file, a line is added
// to it each time the window, or a window it owns by then, is resized,
// shown, hidden or closed or changes state: "NAME client WxH frame L,T,R,B
// states N flags N visible 0|1" (the object's name, Qt's numbers).
// Nothing is done without the variable.
void ReportGeometryOf(QWidget* window);
