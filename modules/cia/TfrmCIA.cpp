#include "modules/cia/TfrmCIA.h"

TfrmCIA::TfrmCIA(QWidget* parent) : TkvModulePanel(parent) { setObjectName("frmCIA"); }

void TfrmCIA::InitModule(kv::IniFile& /*settings*/) { SetWinMinSize(410, 475); }

void TfrmCIA::CloseModule(kv::IniFile& /*settings*/) {}
