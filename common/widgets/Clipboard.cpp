// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

#include "common/core/Error.h"

namespace kv {
namespace {

// The platform reports no failure of its own (X11 only logs a warning when it
// cannot take the selection), so the text is read back.
bool WriteSystemClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(text);
  return clipboard->text() == text;
}

ClipboardWriter& CurrentWriter() {
  static ClipboardWriter writer = WriteSystemClipboard;
  return writer;
}

}  // namespace

void PutTextOnClipboard(const QString& text) {
  if (!CurrentWriter()(text)) throw Error("Cannot open clipboard");
}

ClipboardWriter SetClipboardWriter(ClipboardWriter writer) { return std::exchange(CurrentWriter(), std::move(writer)); }

}  // namespace kv
