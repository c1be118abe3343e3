// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/Separators.h"

namespace kv {

inline constexpr int kDenominationCount = 14;

// Item texts of the denomination list, in row order (bit .. exabyte).
const std::array<std::string_view, kDenominationCount>& DenominationNames();

// The row of a denomination named by its list item ("kilobyte", letter case
// ignored) or by the abbreviation its row label ends in ("KB", "Kb": exact
// case, since it tells bits from bytes); -1 for anything else.
int DenominationOf(std::string_view nameOrAbbreviation);

// A decimal number with the regional decimal separator and an optional
// exponent; anything else, or a value outside long double's range, gives 0.
long double ParseQuantity(std::string_view text, const Separators& sep);

// v, given in row `chosen`, expressed in all fourteen rows. Exact (powers of
// two only); an out-of-range result is +-infinity.
std::array<long double, kDenominationCount> ConvertToAllDenominations(long double v, int chosen);

// No lines for a zero quantity, else fourteen: number, two blanks, row label,
// and " < " on the chosen row. Throws kv::Error("Floating point overflow").
std::vector<std::string> BuildConversionLines(std::string_view text, int chosen,
                                              bool fixedDecimals, const Separators& sep);

}  // namespace kv
