// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The settings file of an executable: its full path with the extension
// replaced by ".ini" ("/opt/kelvane" -> "/opt/kelvane.ini").
QString SettingsPathFor(const QString& executablePath);

// The same file name in the user's configuration folder, for a copy whose own
// folder cannot take it: "<configHome>/kelvane/<base>.ini".
QString UserSettingsPathFor(const QString& executablePath, const QString& configHome);

// Where this copy keeps its settings. Beside the program when the file is
// already there or the folder is writable, so a copy run from its own folder
// behaves as it always has; otherwise (an installed program in /usr/bin) in
// the user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config),
// which is created. Without this an installed copy could never keep anything.
QString ChooseSettingsPath(const QString& executablePath, const QString& configHome);
