#pragma once

#include "common/widgets/ModulePanel.h"

class TfrmTBO : public TkvModulePanel {
  Q_OBJECT

 public:
  explicit TfrmTBO(QWidget* parent = nullptr);

  void InitModule(kv::IniFile& settings) override;
  void CloseModule(kv::IniFile& settings) override;
};
