// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "modules/tbo/core/TimeUnit.h"

namespace kv {

// t plus count units. Seconds, minutes and hours are added in extended
// precision with the full count. For days, weeks, months and years only the
// count's low 32 bits count, as a signed number. Months and years are
// calendar steps: the day is clamped to the length of the month reached, the
// time of day is kept. Throws kv::Error("Invalid argument to date encode")
// when a month or year step lands outside the years 1 to 9999.
double AddToDateTime(double t, std::int64_t count, TimeUnit unit);

// t minus count units, with the same rules; for days, weeks, months and years
// the count is negated after its cut to 32 bits. Negating the count here,
// rather than at the caller, keeps the most negative counts exact.
double SubtractFromDateTime(double t, std::int64_t count, TimeUnit unit);

}  // namespace kv
