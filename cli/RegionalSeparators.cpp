// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RegionalSeparators.h"

#include <clocale>

namespace kvcli {

kv::Separators RegionalSeparators() {
  const char* name = std::setlocale(LC_NUMERIC, "");
  if (name == nullptr) return {};  // an unknown locale: no regional settings
  const std::lconv* conv = std::localeconv();
  const kv::Separators sep =
      kv::RegionalSeparatorsOf(name, conv->decimal_point ? conv->decimal_point : "",
                               conv->thousands_sep ? conv->thousands_sep : "");
  std::setlocale(LC_NUMERIC, "C");
  return sep;
}

}  // namespace kvcli
