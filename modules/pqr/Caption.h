// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kv {

// The module's captions: bold, in the window's font colour.
QLabel* MakeCaption(QWidget* parent, const char* objectName, const QString& text = {});

}  // namespace kv
