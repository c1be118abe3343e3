// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include "common/core/Separators.h"

namespace kv {

// The decimal and thousands separators of a locale, as the cores take them
// and by the rule kelvane-calc follows too (RegionalSeparatorsOf).
Separators SeparatorsOf(const QLocale& locale);
// The user's regional separators, read afresh on every call.
Separators RegionalSeparators();

// The locale's short date format with the year always written in full, so a
// date of any year from 1 to 9999 reads back as the date it was.
QString ShortDateFormat(const QLocale& locale);
// The locale's long time format without the time zone that Qt's carries: the
// desktop shows local times, and a time of day has no zone.
QString LongTimeFormat(const QLocale& locale);

}  // namespace kv
