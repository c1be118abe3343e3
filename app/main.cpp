// SPDX-License-Identifier: GPL-3.0-or-later
#include <QStandardPaths>

#include "app/DisplayPlatform.h"
#include "app/GeometryReport.h"
#include "app/KelvaneApplication.h"
#include "app/SettingsPath.h"
#include "app/TfrmMain.h"

int main(int argc, char** argv) {
  PrepareDisplayPlatform();
  KelvaneApplication app(argc, argv);
  TfrmMain frmMain(ChooseSettingsPath(QCoreApplication::applicationFilePath(),
                                      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
  ReportGeometryOf(&frmMain);
  frmMain.Start();
  ForgetDisplayPlatform();
  return app.exec();
}
