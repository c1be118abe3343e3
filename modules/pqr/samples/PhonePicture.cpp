// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/samples/PhonePicture.h"

#include <QFile>
#include <QProcess>

#include "modules/pqr/samples/PictureSamples.h"

namespace kv::samples {
namespace {

// Makes a HEIF by running two command-line tools in turn on a JPEG written beside the target. Each
// run reports trouble as text and success as an empty string, so a failure of the first skips the
// second and is what the caller gets. The JPEG is removed after either outcome.
QString Run(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  // A 12 MP picture takes heif-enc some ten seconds on a slow machine.
  if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return tool + " failed (scripts/install-deps installs it): " +
           QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
  return {};
}

}  // namespace

QString MakePhoneHeif(const QImage& picture, const QString& path) {
  const QString base = path + ".jpg";
  WriteFile(base, JpegWith(picture, {}, false, 92));
  QString problem = Run("exiftool", {"-q", "-overwrite_original", QStringLiteral("-Make=%1").arg(kPhoneMake),
                                     QStringLiteral("-Model=%1").arg(kPhoneModel),
                                     "-DateTimeOriginal=2024:05:06 07:08:09", base});
  if (problem.isEmpty()) problem = Run("heif-enc", {"-q", "50", "-t", "320", base, "-o", path});
  QFile::remove(base);
  return problem;
}

}  // namespace kv::samples
