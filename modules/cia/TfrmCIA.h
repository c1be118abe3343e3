#pragma once

#include "common/widgets/ModulePanel.h"

class TfrmCIA : public TkvModulePanel {
  Q_OBJECT

 public:
  explicit TfrmCIA(QWidget* parent = nullptr);

  void InitModule(kv::IniFile& settings) override;
  void CloseModule(kv::IniFile& settings) override;
};
