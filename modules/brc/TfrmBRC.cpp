#include "modules/brc/TfrmBRC.h"

#include <QAction>
#include <QMenu>

TfrmBRC::TfrmBRC(QWidget* parent) : TkvModulePanel(parent) { setObjectName("frmBRC"); }

void TfrmBRC::InitModule(kv::IniFile& /*settings*/) {
  SetWinMinSize(350, 308);
  SetPrefsVideoMax(prefsVideoMax_);
  SetPrefsLengthMax(prefsLengthMax_);
  SetPrefsFPS(prefsFPS_);
  SetPrefsFileSize(prefsFileSize_);
}

void TfrmBRC::CloseModule(kv::IniFile& /*settings*/) {}

void TfrmBRC::SetPrefsVideoMax(int value) {
  prefsVideoMax_ = value;
  CheckOptionItem("pmiBRCVideo", value);
}

void TfrmBRC::SetPrefsLengthMax(int value) {
  prefsLengthMax_ = value;
  if (value % 3600 == 0) CheckOptionItem("pmiBRCLength", value / 3600);
}

void TfrmBRC::SetPrefsFPS(int value) {
  prefsFPS_ = value;
  CheckOptionItem("pmiBRCFPS", value);
}

void TfrmBRC::SetPrefsFileSize(int value) {
  prefsFileSize_ = value;
  CheckOptionItem("pmiBRCFileSize", value);
}

void TfrmBRC::CheckOptionItem(const char* option, int value) {
  if (!pmiBRC_) return;
  auto* sub = pmiBRC_->findChild<QMenu*>(QString::fromLatin1(option));
  if (!sub) return;
  for (QAction* item : sub->actions())
    if (item->data().toInt() == value) item->setChecked(true);
}
