// SPDX-License-Identifier: GPL-3.0-or-later
#include <QStandardPaths>

#include "app/KelvaneApplication.h"
#include "app/SettingsPath.h"
#include "app/TfrmMain.h"

// Makes the application object first, as widgets and applicationFilePath() need it, then starts
// the main window on the chosen settings file.
int main(int argc, char** argv) {
  KelvaneApplication app(argc, argv);
  TfrmMain frmMain(ChooseSettingsPath(QCoreApplication::applicationFilePath(),
                                      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
  frmMain.Start();
  return app.exec();
}
