// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/widgets/ModulePanel.h"

class QCheckBox;
class QPushButton;
class TdpNumSpinEdit;
class TkvClickLabel;
class TkvResultList;

// A converter's panel: the input strip across its top (the value entry, the
// clear button and the "Fixed Decimals" switch, see ValueStrip.h) over the
// result list. A changed value and the switch refresh the list; the clear
// button empties the entry and gives it the focus; the switch's label flips it.
class TkvConverterPanel : public TkvModulePanel {
 public:
  explicit TkvConverterPanel(QWidget* parent);

  void CloseModule();
  QWidget* FocusControl() override;

 protected:
  // Makes the value entry, at the module's start.
  void MakeEntry();
  // Lays the strip, this high, across the panel's width and the list below it.
  void PlaceStripAndList(int stripHeight);
  virtual void RefreshResult() = 0;

  QWidget* pnInput_;
  TdpNumSpinEdit* nseValue_ = nullptr;
  QPushButton* btClear_;
  QCheckBox* cxFixDec_;
  TkvClickLabel* lbFixDec_;
  TkvResultList* meResult_;
};
