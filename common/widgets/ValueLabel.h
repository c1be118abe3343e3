// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;

namespace kv {

// Shows value in a label that carries a fixed accessible name ("Seconds",
// "File date"): a screen reader announces the name, and the value as its
// description, which follows every change of the value. The value is shown as
// plain text.
void ShowValue(QLabel* label, const QString& value);

}  // namespace kv
