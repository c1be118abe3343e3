// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QLineEdit>

// A date or a time picker. Either kind holds a full date-time (days since
// 1899-12-30, the time of day as the fraction) and shows one part of it: the
// date in the regional short date format or the time of day in the regional
// long time format. Typed or pasted text is taken when editing finishes and
// changes only the part shown; the short forms of the regional format and the
// ISO forms are read too (kv::ReadDate, kv::ReadTimeOfDay). Text that names
// no date from the years 1 to 9999, or no time of day, gives way to the value
// held, and the field is marked as refused until an entry is taken or the
// program shows another value.
class TkvDateTimePicker : public QLineEdit {
  Q_OBJECT

 public:
  enum class Shows { Date, Time };

  // Starts on value, refused as SetValue refuses it.
  TkvDateTimePicker(Shows shows, double value, QWidget* parent);

  double Value() const { return value_; }
  // A value whose date lies outside the years 1 to 9999 (or that is no
  // number) is refused with kv::Error("Failed to set calendar date or time");
  // the picker then keeps its value.
  void SetValue(double value);

 private:
  void TakeTypedText();
  void ShowValue();

  Shows shows_;
  double value_ = 0;
};

namespace kv {

// The date-time of a local date and time of day, to the millisecond.
double DateTimeOf(const QDateTime& local);

}  // namespace kv
