// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RegionalSeparators.h"

#include <clocale>
#include <string>

namespace kvcli {

// Switches LC_NUMERIC to the environment's locale only long enough to copy its separators, then
// back to "C", as a later setlocale may overwrite the strings localeconv points to.
kv::Separators RegionalSeparators() {
  kv::Separators sep;
  if (std::setlocale(LC_NUMERIC, "") == nullptr) return sep;  // an unknown locale: the defaults
  const std::lconv* conv = std::localeconv();
  const std::string decimal = conv->decimal_point ? conv->decimal_point : "";
  if (!decimal.empty()) sep.decimal = decimal;
  sep.thousands = conv->thousands_sep ? conv->thousands_sep : "";
  std::setlocale(LC_NUMERIC, "C");
  return sep;
}

}  // namespace kvcli
