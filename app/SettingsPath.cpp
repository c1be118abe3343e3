// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsPath.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString SettingsFileName(const QFileInfo& exe) {
  const QString base = exe.suffix().isEmpty() ? exe.fileName() : exe.completeBaseName();
  return base + QStringLiteral(".ini");
}

bool IsSameOrBelow(const QString& folder, const QString& top) {
  return folder == top || folder.startsWith(top + '/');
}
}  // namespace

QString SettingsPathFor(const QString& executablePath) {
  const QFileInfo exe(executablePath);
  return exe.absolutePath() + '/' + SettingsFileName(exe);
}

QString UserSettingsPathFor(const QString& executablePath, const QString& configHome) {
  return configHome + QStringLiteral("/kelvane/") + SettingsFileName(QFileInfo(executablePath));
}

bool IsSystemProgramFolder(const QString& folder) {
  const QString clean = QDir::cleanPath(folder);
  for (const char* top : {"/usr", "/opt", "/bin", "/sbin"})
    if (IsSameOrBelow(clean, QLatin1String(top))) return true;
  return clean == QDir::cleanPath(QStringLiteral(KV_INSTALL_BINDIR));
}

QString ChooseSettingsPath(const QString& executablePath, const QString& configHome) {
  const QString beside = SettingsPathFor(executablePath);
  const QFileInfo besideInfo(beside);
  // A file is replaced through a new one in its folder, so the folder must
  // take new files, and a file already there must be this user's to write.
  const bool usersOwn = !IsSystemProgramFolder(besideInfo.absolutePath()) &&
                        QFileInfo(besideInfo.absolutePath()).isWritable() &&
                        (!besideInfo.exists() || besideInfo.isWritable());
  return usersOwn ? beside : UserSettingsPathFor(executablePath, configHome);
}
