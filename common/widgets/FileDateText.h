// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kv {

// A file's time as the program writes it: the locale's short date, a
// blank and its long time, the time left out when it is exactly midnight.
// The time zone that Qt's long time format carries is dropped: file times are
// shown in local time, as the desktop's own long time format has them.
QString FileDateText(const QDateTime& time, const QLocale& locale);

}  // namespace kv
