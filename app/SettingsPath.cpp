// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsPath.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Works out where the settings live from the executable's path. Both candidate paths share one
// file name, and the place beside the program is tested before the user's folder is considered.
QString SettingsFileName(const QFileInfo& exe) {
  // Only the last extension goes: "tool.v2.exe" becomes "tool.v2.ini".
  const QString base = exe.suffix().isEmpty() ? exe.fileName() : exe.completeBaseName();
  return base + QStringLiteral(".ini");
}
}  // namespace

QString SettingsPathFor(const QString& executablePath) {
  const QFileInfo exe(executablePath);
  return exe.absolutePath() + '/' + SettingsFileName(exe);
}

QString UserSettingsPathFor(const QString& executablePath, const QString& configHome) {
  return configHome + QStringLiteral("/kelvane/") + SettingsFileName(QFileInfo(executablePath));
}

QString ChooseSettingsPath(const QString& executablePath, const QString& configHome) {
  const QString beside = SettingsPathFor(executablePath);
  if (QFileInfo::exists(beside) || QFileInfo(QFileInfo(beside).absolutePath()).isWritable())
    return beside;
  // Reached only when the first place is ruled out, so no folder is made needlessly.
  const QString user = UserSettingsPathFor(executablePath, configHome);
  // A folder that cannot be made surfaces later as the write's own error.
  QDir().mkpath(QFileInfo(user).absolutePath());
  return user;
}
