// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace kv {

// Puts plain text on the system clipboard. Throws kv::Error("Cannot open
// clipboard") when the platform does not take it, so a refused copy is never
// mistaken for a done one.
void PutTextOnClipboard(const QString& text);

// The platform side: true when the clipboard holds text afterwards. Tests
// replace it; SetClipboardWriter returns the previous one.
using ClipboardWriter = std::function<bool(const QString& text)>;
ClipboardWriter SetClipboardWriter(ClipboardWriter writer);

}  // namespace kv
