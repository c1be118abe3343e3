// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/RegionalSettings.h"

#include <QRegularExpression>

namespace kv {

Separators SeparatorsOf(const QLocale& locale) {
  const bool grouped = !locale.numberOptions().testFlag(QLocale::OmitGroupSeparator);
  return RegionalSeparatorsOf(locale.name().toStdString(), locale.decimalPoint().toStdString(),
                              grouped ? locale.groupSeparator().toStdString() : std::string());
}

Separators RegionalSeparators() { return SeparatorsOf(QLocale()); }

QString ShortDateFormat(const QLocale& locale) {
  // The lookarounds match exactly two letters: "M/d/yy" becomes "M/d/yyyy", while an existing
  // "yyyy" stays as it is.
  static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
  return locale.dateFormat(QLocale::ShortFormat).replace(twoDigitYear, QStringLiteral("yyyy"));
}

QString LongTimeFormat(const QLocale& locale) {
  // Takes the blanks before the zone along: "h:mm:ss AP t" becomes "h:mm:ss AP". A zone in front
  // leaves its following blank, which trimmed() removes.
  static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
  return locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

}  // namespace kv
