// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "common/core/Separators.h"

namespace kv {

// Two decimals, grouped integer part, ties away from zero; more than 18
// integer digits fall back to scientific notation with 18 significant digits.
std::string FormatFixedDecimals(long double x, const Separators& sep);

// Shortest form with at most 15 significant digits; scientific notation
// outside 0.0001 <= |x| < 1e15.
std::string FormatGeneral(long double x, const Separators& sep);

// A whole number with the thousands separator between groups of three digits,
// as the up/down fields write their positions.
std::string FormatGroupedInteger(long long x, const Separators& sep);

}  // namespace kv
