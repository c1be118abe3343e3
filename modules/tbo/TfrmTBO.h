// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

#include <functional>

#include "common/widgets/ModulePanel.h"

class QComboBox;
class QPushButton;
class TdpNumSpinEdit;
class TkvDateTimePicker;
class TkvResultList;

// Time between occasions: lists the time between two date-times in seven
// units, or moves one occasion by a count of a unit from the other.
class TfrmTBO : public TkvModulePanel {
  Q_OBJECT

 public:
  // Where "now" comes from: the local clock, or a fixed time in tests.
  using LocalClock = std::function<QDateTime()>;

  static constexpr QSize kWinMinSize{315, 375};
  explicit TfrmTBO(QWidget* parent = nullptr);

  void InitModule();
  void CloseModule();
  QWidget* FocusControl() override;

  void SetClock(LocalClock clock) { clock_ = std::move(clock); }

 protected:
  void Relayout() override;

 private:
  // An occasion is the date of its date picker at the time of day of its time picker.
  struct Occasion {
    TkvDateTimePicker* date;
    TkvDateTimePicker* time;
  };
  enum class Direction { Back, Forward };

  Occasion MakeOccasion(int number, double date, double time);
  QPushButton* MakeButton(const QString& caption, const char* name, QRect place);
  void MakeValueField();

  void MergeOccasion(const Occasion& occasion);
  void Between();
  void MoveOccasion(const Occasion& from, const Occasion& to, Direction direction);
  void SetToNow(const Occasion& occasion);

  void btCalcBtwClick();
  void btCalcOcc1Click();
  void btCalcOcc2Click();
  void btNow1Click();
  void btNow2Click();
  void btResetClick();

  LocalClock clock_ = [] { return QDateTime::currentDateTime(); };
  QWidget* pnInput_;
  Occasion occasion1_;
  Occasion occasion2_;
  TdpNumSpinEdit* nseValue_ = nullptr;
  QComboBox* cbUnits_;
  QPushButton* btNow1_;
  QPushButton* btNow2_;
  QPushButton* btReset_;
  QPushButton* btCalcOcc1_;
  QPushButton* btCalcOcc2_;
  QPushButton* btCalcBtw_;
  TkvResultList* meResult_;
};
