#pragma once

#include "common/widgets/ModulePanel.h"

class TfrmCPG : public TkvModulePanel {
  Q_OBJECT

 public:
  explicit TfrmCPG(QWidget* parent = nullptr);

  void InitModule(kv::IniFile& settings) override;
  void CloseModule(kv::IniFile& settings) override;
};
