// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "common/widgets/ConverterPanel.h"
#include "modules/cia/core/Rates.h"

class QComboBox;

// The unit converter: one typed value in every unit of a measurement family,
// one line per unit, the typed unit marked; a Flow or Velocity value in the
// usual units of its rate and in its own unit per every time unit. It keeps
// no settings.
class TfrmCIA : public TkvConverterPanel {
  Q_OBJECT

 public:
  static constexpr QSize kWinMinSize{410, 475};
  explicit TfrmCIA(QWidget* parent = nullptr);

  void InitModule();

 protected:
  void Relayout() override;

 private:
  void FillFamilies();
  void FillTimeUnits();
  // Flow or Velocity while one of them is chosen in the family box.
  std::optional<kv::Rate> ChosenRate() const;
  void RefreshResult() override;
  void cbMainChange();

  QComboBox* cbMain_;
  QComboBox* cbSub_;
  QComboBox* cbSub2_;
};
