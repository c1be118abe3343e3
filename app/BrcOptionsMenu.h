#pragma once

class QMenu;
class QWidget;
class TfrmBRC;

// The "Options - BRC" sub-menu: four sub-menus of radio items whose clicks
// hand their value to the bitrate panel's options.
QMenu* CreateBrcOptionsMenu(TfrmBRC* brc, QWidget* parent);
