// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Arguments.h"

#include <system_error>

#include "common/core/DecimalText.h"

namespace kvcli {

void RequireNumber(const std::string& name, const std::string& text, const kv::Separators& sep) {
  long double value = 0;
  // A number beyond the range is left to the calculator, as in the window.
  if (kv::ReadDecimal(text, sep, value).error == std::errc::invalid_argument)
    throw ArgumentError(
        name, "not a number with the decimal separator \"" + sep.decimal + "\": " + text);
}

}  // namespace kvcli
