// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/Separators.h"
#include "modules/cia/core/Rates.h"

namespace kv {

// The typed value: spaces around it, an optional sign, digits with the
// regional decimal separator (".5" and "1." count) and an optional exponent
// such as e3 or E-2. Anything else, the empty text included, reads as 0, and
// so does a magnitude below the smallest double. Throws
// kv::Error("Floating point overflow") for a magnitude beyond the double range.
double ParseConverterValue(std::string_view text, const Separators& sep);

// One converted value as the result list writes it: two decimals with digit
// groups when fixedDecimals, else at most 15 significant digits.
std::string ConverterNumber(double value, bool fixedDecimals, const Separators& sep);

// The converter's result list for `text` typed in unit `selected`: one line
// per unit of its family in catalogue order, each the number (two decimals
// with digit groups when fixedDecimals, else at most 15 significant digits), a
// blank, the unit name padded to 18 characters and " < " on the selected
// unit's line, three blanks on the others. A selection naming no unit gives
// the one line "No base type". When the value or a conversion overflows, the
// lines built so far are followed by "Cannot parse value".
std::vector<std::string> BuildConverterLines(std::string_view text, std::uint16_t selected,
                                             bool fixedDecimals, const Separators& sep);

// The list for `text` typed in a Flow or Velocity unit: one line for each of
// RateRows(typed), named as "Kilometers/Hours" (a name longer than 18
// characters stands whole), in the format and with the failures of
// BuildConverterLines. A unit that is no rate gives "No base type".
std::vector<std::string> BuildRateLines(std::string_view text, RateUnit typed, bool fixedDecimals,
                                        const Separators& sep);

}  // namespace kv
