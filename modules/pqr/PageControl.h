// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

class TkvTabRoomStyle;

// The metadata page control. Its tabs sit close to their captions, two pixels
// above and below and a few to each side, so that every page's tab fits side
// by side in the narrow control without scroll arrows. They are drawn as the
// system draws page tabs, dark captions on light tabs, not in the colours of
// the black panel around them. The room is set through the tabs' own style
// rather than a style sheet, which would bring the style-sheet machinery
// into start-up for one row of tabs.
class TkvPageControl : public QTabWidget {
 public:
  explicit TkvPageControl(QWidget* parent);
  // The pixels beside each caption, left and right; the tabs take them when
  // they are next laid out, as when a tab is shown or hidden.
  void SetTabSidePadding(int pixels);

 private:
  TkvTabRoomStyle* tabStyle_;
};
