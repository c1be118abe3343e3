// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/widgets/ModulePanel.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TdpNumSpinEdit;
class TkvClickLabel;
class TkvResultList;

// The bits and bytes converter: one typed quantity in all fourteen data-size
// denominations; dropped files are converted by their total size.
class TfrmBBC : public TkvModulePanel {
  Q_OBJECT

 public:
  static constexpr QSize kWinMinSize{355, 400};
  explicit TfrmBBC(QWidget* parent = nullptr);

  void InitModule();
  void CloseModule();
  void FilesDropped(const QStringList& files) override;
  QWidget* FocusControl() override;

 protected:
  void Relayout() override;

 private:
  void RefreshResult();
  void btClearClick();
  void lbFixDecClick();
  void SumDroppedFileSizes(const QStringList& files);

  QWidget* pnInput_;
  TdpNumSpinEdit* nseValue_ = nullptr;
  QPushButton* btClear_;
  QComboBox* cbDenomination_;
  QCheckBox* cxFixDec_;
  TkvClickLabel* lbFixDec_;
  TkvResultList* meResult_;
};
