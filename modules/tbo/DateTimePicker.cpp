// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/DateTimePicker.h"

#include <QLocale>

#include "common/widgets/RefusedEntry.h"
#include "common/widgets/RegionalSettings.h"
#include "modules/tbo/core/DateTime.h"
#include "modules/tbo/core/DateTimeText.h"

namespace {

// Only called for a value the picker accepted, so the parts exist.
kv::DateTimeParts PartsOf(double value) { return kv::DecodeDateTime(value).value(); }

kv::DateWriting DateWritingOf(const QLocale& locale) {
  kv::DateWriting writing{kv::ShortDateFormat(locale).toStdString(), {}, {}};
  for (int m = 0; m < 12; ++m) {
    writing.shortMonths[m] = locale.monthName(m + 1, QLocale::ShortFormat).toStdString();
    writing.longMonths[m] = locale.monthName(m + 1, QLocale::LongFormat).toStdString();
  }
  return writing;
}

kv::TimeWriting TimeWritingOf(const QLocale& locale) {
  return {kv::LongTimeFormat(locale).toStdString(), locale.amText().toStdString(),
          locale.pmText().toStdString()};
}

}  // namespace

TkvDateTimePicker::TkvDateTimePicker(Shows shows, double value, QWidget* parent)
    : QLineEdit(parent), shows_(shows) {
  // Laying a text out loads its glyphs: the first value is the only one shown.
  SetValue(value);
  connect(this, &QLineEdit::editingFinished, this, &TkvDateTimePicker::TakeTypedText);
}

void TkvDateTimePicker::SetValue(double value) {
  kv::PartsToShow(value);  // refuses what it cannot show
  value_ = value;
  const QString before = text();
  ShowValue();
  // A mark is about the entry shown: a value of another text replaces it.
  if (text() != before) kv::MarkRefusedEntry(this, false);
}

void TkvDateTimePicker::TakeTypedText() {
  // Return on unchanged text must not round the value held to the text shown.
  if (!isModified()) return;
  const QLocale locale;
  const std::string typed = text().toStdString();
  kv::DateTimeParts parts = PartsOf(value_);
  bool taken = false;
  if (shows_ == Shows::Date) {
    if (const auto date = kv::ReadDate(typed, DateWritingOf(locale))) {
      parts.year = static_cast<int>(date->year);
      parts.month = date->month;
      parts.day = date->day;
      taken = true;
    }
  } else if (const auto time = kv::ReadTimeOfDay(typed, TimeWritingOf(locale))) {
    parts.millisecondOfDay = *time;
    taken = true;
  }
  if (taken) value_ = kv::EncodeDateTime(parts);
  // A refused text gives way to the value in force, so that the occasion
  // shown is the one calculated with, and the mark tells it was refused.
  ShowValue();
  kv::MarkRefusedEntry(this, !taken);
}

void TkvDateTimePicker::ShowValue() {
  const QLocale locale;
  const kv::DateTimeParts parts = PartsOf(value_);
  if (shows_ == Shows::Date)
    setText(
        locale.toString(QDate(parts.year, parts.month, parts.day), kv::ShortDateFormat(locale)));
  else
    setText(locale.toString(QTime::fromMSecsSinceStartOfDay(parts.millisecondOfDay),
                            kv::LongTimeFormat(locale)));
}

double kv::DateTimeOf(const QDateTime& local) {
  const QDate date = local.date();
  return EncodeDateTime(
      {date.year(), date.month(), date.day(), local.time().msecsSinceStartOfDay()});
}
