// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The settings file of an executable: its full path with the extension
// replaced by ".ini" ("/opt/kelvane" -> "/opt/kelvane.ini").
QString SettingsPathFor(const QString& executablePath);

// The same file name in the user's configuration folder:
// "<configHome>/kelvane/<base>.ini".
QString UserSettingsPathFor(const QString& executablePath, const QString& configHome);

// Whether a program in this folder was installed for every user of the
// machine: a folder under /usr, /opt, /bin or /sbin, or the bin folder of the
// prefix this build installs to.
bool IsSystemProgramFolder(const QString& folder);

// Where this copy keeps its settings. A copy in a folder of the user's own
// keeps its file beside the program, as it always has, as long as the user
// may replace that file there. An installed program is shared by every user,
// root included, so each keeps a file in their own configuration folder
// ($XDG_CONFIG_HOME, by default ~/.config): a file root left beside it would
// be one no other user could write. Nothing is created here; the folder is
// made by the first write.
QString ChooseSettingsPath(const QString& executablePath, const QString& configHome);
