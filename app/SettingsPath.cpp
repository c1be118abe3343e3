#include "app/SettingsPath.h"

#include <QFileInfo>

QString SettingsPathFor(const QString& executablePath) {
  const QFileInfo exe(executablePath);
  const QString base = exe.suffix().isEmpty() ? exe.fileName() : exe.completeBaseName();
  return exe.absolutePath() + '/' + base + QStringLiteral(".ini");
}
