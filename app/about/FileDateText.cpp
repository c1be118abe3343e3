/*
 * Formats a file time as local short date plus time of day.
 */
#include "app/about/FileDateText.h"

#include <QRegularExpression>

namespace kv {

QString FileDateText(const QDateTime& time, const QLocale& locale) {
  const QDateTime local = time.toLocalTime();
  QString text = locale.toString(local.date(), QLocale::ShortFormat);
  // Exactly midnight gives the date alone.
  if (local.time().msecsSinceStartOfDay() == 0) return text;
  // Strips the zone field: "HH:mm:ss t" becomes "HH:mm:ss".
  static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
  const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
  return text + QLatin1Char(' ') + locale.toString(local.time(), timeFormat);
}

}  // namespace kv
