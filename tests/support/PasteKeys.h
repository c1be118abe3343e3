// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace kv::test {

// Puts text on the clipboard and presses Ctrl+V in widget, as a user pastes.
void PasteInto(QWidget* widget, const QString& text);

}  // namespace kv::test
