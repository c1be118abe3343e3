// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QTextEdit;

namespace kv {

// Read-only text that Tab reaches like a control, so that a keyboard user
// can read and select it and a screen reader reads it as one focused object:
// a result list, or a label that shows a value of its own ("File date: ...").
void MakeKeyboardReadable(QTextEdit* box);
void MakeKeyboardReadable(QLabel* label);

}  // namespace kv
