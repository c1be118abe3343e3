#pragma once

#include <QString>

// The settings file of an executable: its full path with the extension
// replaced by ".ini" ("/opt/kelvane" -> "/opt/kelvane.ini").
QString SettingsPathFor(const QString& executablePath);
