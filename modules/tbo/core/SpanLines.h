// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/core/Separators.h"
#include "modules/tbo/core/TimeUnit.h"

namespace kv {

// The time between two date-times in each of the seven units, seconds first.
// Months and years are average lengths (30.4375 and 365.25 days); the order of
// t1 and t2 does not matter.
std::array<double, kTimeUnitCount> SpanValues(double t1, double t2);

// The time between two date-times in each of the seven units, seconds first:
// the value with two decimals and thousands separators, a blank and the
// unit's 8-character label. The order of t1 and t2 does not matter. Months and
// years are average lengths (30.4375 and 365.25 days). t1 and t2 must be
// finite.
std::vector<std::string> SpanLines(double t1, double t2, const Separators& sep);

}  // namespace kv
