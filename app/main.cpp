#include <QStandardPaths>

#include "app/KelvaneApplication.h"
#include "app/SettingsPath.h"
#include "app/TfrmMain.h"
#include "common/widgets/Fonts.h"

int main(int argc, char** argv) {
  KelvaneApplication app(argc, argv);
  kv::InstallFontSubstitutions();
  TfrmMain frmMain(ChooseSettingsPath(QCoreApplication::applicationFilePath(),
                                      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
  frmMain.Start();
  return app.exec();
}
