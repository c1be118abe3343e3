// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/KeyboardReadable.h"

#include <QLabel>
#include <QTextEdit>

namespace kv {

void MakeKeyboardReadable(QTextEdit* box) {
  box->setReadOnly(true);
  // The focus belongs to the box alone: through the viewport's focus proxy
  // its empty inner area would report the focus too, and a screen reader
  // following that one reads nothing.
  box->viewport()->setFocusProxy(nullptr);
  // Read-only text still takes the focus from the keyboard, so its lines
  // can be read and selected without a mouse.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box->setFocusPolicy(Qt::StrongFocus);
}

void MakeKeyboardReadable(QLabel* label) {
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setFocusPolicy(Qt::StrongFocus);
}

}  // namespace kv
