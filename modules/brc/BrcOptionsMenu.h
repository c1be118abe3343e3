// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;
class QWidget;
class TfrmBRC;

// The "Options - BRC" sub-menu, empty: it takes its place in the pop-up menu at
// start-up, while the bitrate panel is made only when first shown.
QMenu* CreateBrcOptionsMenu(QWidget* parent);
// Fills it with four sub-menus of radio items whose clicks hand their value to
// the bitrate panel's options.
void AddBrcOptions(QMenu* pmiBRC, TfrmBRC* brc);
// Checks the items of the panel's option values; one not offered leaves its marks.
void CheckBrcOptions(QMenu* pmiBRC, const TfrmBRC& brc);
