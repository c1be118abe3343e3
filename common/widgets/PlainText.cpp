// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/PlainText.h"

#include <QLabel>
#include <QMessageBox>

namespace kv {

QLabel* Plain(QLabel* label) {
  label->setTextFormat(Qt::PlainText);
  return label;
}

QMessageBox* Plain(QMessageBox* box) {
  box->setTextFormat(Qt::PlainText);
  return box;
}

void SetPlainText(QLabel* label, const QString& text) {
  // Set on every write: a label made elsewhere is safe the first time too.
  Plain(label)->setText(text);
}

}  // namespace kv
