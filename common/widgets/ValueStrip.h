// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCheckBox;
class QPushButton;
class QWidget;
class TdpNumSpinEdit;
class TkvClickLabel;

namespace kv {

// The input strip the converters share: a typed value across its top, the
// clear button over the value's left end and the "Fixed Decimals" switch under
// them. Each maker places its control in `strip` and names it after the
// control it is, so tests and screen readers find it the same in every module.

// The value entry: decimal comma or point and a minus sign, up to 4000
// characters, black on white, empty, its up/down control hidden, lying behind
// the clear button.
TdpNumSpinEdit* MakeValueEntry(QWidget* strip);

// "C", 21 by 21 at the strip's top left corner.
QPushButton* MakeClearButton(QWidget* strip);

// The check box, ticked and narrowed to its box at (5, 25), and its caption as
// a label beside it; the caller decides what a click on the label does.
struct FixedDecimalsSwitch {
  QCheckBox* box;
  TkvClickLabel* label;
};
FixedDecimalsSwitch MakeFixedDecimals(QWidget* strip);

}  // namespace kv
