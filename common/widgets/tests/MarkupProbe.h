// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QTextDocument>

namespace kv::test {

// Whether Qt draws the label's text as markup rather than as typed.
inline bool DrawnAsMarkup(const QLabel* label) {
  return label->textFormat() == Qt::RichText ||
         (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

}  // namespace kv::test
