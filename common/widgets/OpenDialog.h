// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kv {

// What an open dialog offers: its title and the file types, the first being the default.
struct OpenRequest {
  QString title;
  QStringList filters;  // "Pictures (*.jpg *.jpeg)"
};

// Asks the user for existing files, several at once, their names as
// FileNames.h carries them; empty when the dialog was cancelled. Tests replace it.
using OpenAsker = std::function<QStringList(QWidget* parent, const OpenRequest&)>;

QStringList AskOpenFileNames(QWidget* parent, const OpenRequest& request);
// Installs an asker and returns the previous one.
OpenAsker SetOpenAsker(OpenAsker asker);

}  // namespace kv
