#include "modules/cpg/TfrmCPG.h"

TfrmCPG::TfrmCPG(QWidget* parent) : TkvModulePanel(parent) { setObjectName("frmCPG"); }

void TfrmCPG::InitModule(kv::IniFile& /*settings*/) { SetWinMinSize(242, 345); }

void TfrmCPG::CloseModule(kv::IniFile& /*settings*/) {}
