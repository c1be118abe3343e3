#pragma once

#include <QLocale>

#include "common/core/Separators.h"

namespace kv {

// The decimal and thousands separators of a locale, as the cores take them.
Separators SeparatorsOf(const QLocale& locale);
// The user's regional separators, read afresh on every call.
Separators RegionalSeparators();

}  // namespace kv
