#include "app/KelvaneApplication.h"
#include "app/SettingsPath.h"
#include "app/TfrmMain.h"
#include "common/widgets/Fonts.h"

int main(int argc, char** argv) {
  KelvaneApplication app(argc, argv);
  kv::InstallFontSubstitutions();
  TfrmMain frmMain(SettingsPathFor(QCoreApplication::applicationFilePath()));
  frmMain.Start();
  return app.exec();
}
