// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kv {

// The module's captions: bold, in the window's font colour.
QLabel* MakeCaption(QWidget* parent, const char* objectName, const QString& text = {});

// Shows value, which may come from the file shown, as plain text in a label
// that carries a fixed accessible name ("File date"): a screen reader
// announces the name, and the value as its description.
void ShowValue(QLabel* label, const QString& value);

}  // namespace kv
