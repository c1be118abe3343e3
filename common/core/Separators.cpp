// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/Separators.h"

#include "common/core/TypedText.h"

namespace kv {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// "C" and "POSIX" with or without a code set or modifier ("C.UTF-8").
bool HasNoRegionalConventions(std::string_view localeName) {
  const std::string_view language = localeName.substr(0, localeName.find_first_of(".@"));
  return language == "C" || language == "POSIX";
}

}  // namespace

Separators RegionalSeparatorsOf(std::string_view localeName, std::string_view decimal,
                                std::string_view thousands) {
  Separators sep;
  if (HasNoRegionalConventions(localeName)) return sep;
  if (!decimal.empty()) sep.decimal = decimal;
  const bool blank = !thousands.empty() && WhiteSpaceAt(thousands, 0) == thousands.size();
  sep.thousands = blank ? kNoBreakSpace : thousands;
  return sep;
}

}  // namespace kv
