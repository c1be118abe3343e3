// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/DateTimePicker.h"

#include <QLocale>

#include "common/widgets/RegionalSettings.h"
#include "modules/tbo/core/DateTime.h"

namespace {

// Only called for a value the picker accepted, so the parts exist.
kv::DateTimeParts PartsOf(double value) { return kv::DecodeDateTime(value).value(); }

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
  ShowValue();
}

void TkvDateTimePicker::TakeTypedText() {
  // Return on unchanged text must not round the value held to the text shown.
  if (!isModified()) return;
  const QLocale locale;
  kv::DateTimeParts parts = PartsOf(value_);
  if (shows_ == Shows::Date) {
    const QDate date = locale.toDate(text(), kv::ShortDateFormat(locale));
    if (date.isValid() && date.year() >= kv::kFirstYear && date.year() <= kv::kLastYear) {
      parts.year = date.year();
      parts.month = date.month();
      parts.day = date.day();
      value_ = kv::EncodeDateTime(parts);
    }
  } else {
    QTime time = locale.toTime(text(), kv::LongTimeFormat(locale));
    if (!time.isValid()) time = locale.toTime(text(), QLocale::ShortFormat);
    if (time.isValid()) {
      parts.millisecondOfDay = time.msecsSinceStartOfDay();
      value_ = kv::EncodeDateTime(parts);
    }
  }
  ShowValue();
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
