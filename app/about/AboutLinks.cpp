// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about/AboutLinks.h"

#include <QRegularExpression>

namespace kv {

// Builds the default links from build-time macros and derives the shorter texts shown for them.
QString DefaultMailTo() {
  return QStringLiteral("mailto:") + QStringLiteral(KELVANE_MAIL_ADDRESS) + QStringLiteral("?subject=Kelvane");
}

QString DefaultHomePage() { return QStringLiteral(KELVANE_HOME_PAGE); }

QString DefaultHomePageText() {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  QString text = DefaultHomePage().remove(scheme);
  // Takes off one slash at most, after the scheme has gone.
  if (text.endsWith(QLatin1Char('/'))) text.chop(1);
  return text;
}

QString MailAddressOf(const QString& mailTo) {
  QString address = mailTo;
  // The prefix, 7 characters long, is optional and matches in any letter case.
  if (address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) address.remove(0, 7);
  return address.section(QLatin1Char('?'), 0, 0);
}

}  // namespace kv
