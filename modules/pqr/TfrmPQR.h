#pragma once

#include "common/widgets/ModulePanel.h"

class TfrmPQR : public TkvModulePanel {
  Q_OBJECT

 public:
  explicit TfrmPQR(QWidget* parent = nullptr);

  void InitModule(kv::IniFile& settings) override;
  void CloseModule(kv::IniFile& settings) override;
};
