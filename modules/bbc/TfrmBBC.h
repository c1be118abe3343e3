// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/widgets/ConverterPanel.h"

class QComboBox;

// The bits and bytes converter: one typed quantity in all fourteen data-size
// denominations; dropped files are converted by their total size.
class TfrmBBC : public TkvConverterPanel {
  Q_OBJECT

 public:
  static constexpr QSize kWinMinSize{355, 400};
  explicit TfrmBBC(QWidget* parent = nullptr);

  void InitModule();
  void FilesDropped(const QStringList& files) override;

 protected:
  void Relayout() override;

 private:
  void RefreshResult() override;
  void SumDroppedFileSizes(const QStringList& files);

  QComboBox* cbDenomination_;
};
