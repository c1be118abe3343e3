// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace kv {

// What a save dialog offers: the proposed file name, the file types (the
// first is the default) and for each the extension added to a name typed
// without one.
struct SaveRequest {
  QString proposedName;
  QStringList filters;   // "Chapter files (*.txt)"
  QStringList suffixes;  // "txt", one per filter
};

struct SaveAnswer {
  QString fileName;     // absolute, extension added
  int filterIndex = 0;  // the file type chosen in the dialog
};

// Asks the user where to save; nothing when the dialog was cancelled. The real
// dialog does not ask before replacing an existing file. Tests replace it.
using SaveAsker = std::function<std::optional<SaveAnswer>(QWidget* parent, const SaveRequest&)>;

std::optional<SaveAnswer> AskSaveFileName(QWidget* parent, const SaveRequest& request);
// Installs an asker and returns the previous one.
SaveAsker SetSaveAsker(SaveAsker asker);

}  // namespace kv
