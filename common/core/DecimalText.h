// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "common/core/Separators.h"

namespace kv {

struct DecimalReading {
  std::errc error = std::errc();  // invalid_argument: no number; result_out_of_range
  long long exponent = 0;         // > 0 for an out-of-range number that is too large
};

// Reads white space, an optional sign, digits with at most one regional
// decimal separator (digits may be missing on one side), an optional exponent
// "e"/"E" with sign and digits, then white space, into the correctly rounded
// value; 0 where the text is no number or the value is out of range. A minus
// sign U+2212 counts as "-" (PlainNumberText).
// Thousands of digits or a huge exponent cost no more than a short number.
DecimalReading ReadDecimal(std::string_view text, const Separators& sep, double& value);
DecimalReading ReadDecimal(std::string_view text, const Separators& sep, long double& value);

}  // namespace kv
