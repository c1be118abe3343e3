// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/FileDateText.h"

#include "common/widgets/RegionalSettings.h"

namespace kv {

QString FileDateText(const QDateTime& time, const QLocale& locale) {
  const QDateTime local = time.toLocalTime();
  QString text = locale.toString(local.date(), QLocale::ShortFormat);
  // Midnight is judged after the conversion to local time and to the millisecond: 00:00:00.001
  // still shows a time.
  if (local.time().msecsSinceStartOfDay() == 0) return text;
  return text + QLatin1Char(' ') + locale.toString(local.time(), LongTimeFormat(locale));
}

}  // namespace kv
