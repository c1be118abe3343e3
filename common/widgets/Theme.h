// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

#include <string>

#include "common/core/TextHelpers.h"

namespace kv {

// The program's one accent: the window font, the status bar, result lists.
inline QColor AccentColor() { return QColor(191, 189, 15); }

// A colour given as the "rrggbb" text HexToColor reads.
inline QColor HexColor(const std::string& rrggbb) {
  const std::uint32_t bgr = HexToColor(rrggbb);
  return QColor(static_cast<int>(bgr & 0xff), static_cast<int>((bgr >> 8) & 0xff),
                static_cast<int>((bgr >> 16) & 0xff));
}

// Entry fields and lists keep their own look: black on white, not the panel's accent.
inline void UseFieldColours(QWidget* field) {
  QPalette pal = field->palette();
  pal.setColor(QPalette::Text, Qt::black);
  pal.setColor(QPalette::Base, Qt::white);
  field->setPalette(pal);
}

}  // namespace kv
