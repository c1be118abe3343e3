#pragma once

#include <QColor>

namespace kv {

// The program's one accent: the window font, the status bar, result lists.
inline QColor AccentColor() { return QColor(191, 189, 15); }

}  // namespace kv
