// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PasteKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace kv::test {

void PasteInto(QWidget* widget, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace kv::test
