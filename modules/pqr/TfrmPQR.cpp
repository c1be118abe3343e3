#include "modules/pqr/TfrmPQR.h"

TfrmPQR::TfrmPQR(QWidget* parent) : TkvModulePanel(parent) { setObjectName("frmPQR"); }

void TfrmPQR::InitModule(kv::IniFile& /*settings*/) { SetWinMinSize(550, 475); }

void TfrmPQR::CloseModule(kv::IniFile& /*settings*/) {}
