#include "modules/tbo/TfrmTBO.h"

TfrmTBO::TfrmTBO(QWidget* parent) : TkvModulePanel(parent) { setObjectName("frmTBO"); }

void TfrmTBO::InitModule(kv::IniFile& /*settings*/) { SetWinMinSize(315, 375); }

void TfrmTBO::CloseModule(kv::IniFile& /*settings*/) {}
