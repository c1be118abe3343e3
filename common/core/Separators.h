// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The regional number separators, passed into the cores as plain values.
// thousands may be empty: then digit groups are written without a separator.
struct Separators {
  std::string decimal = ".";
  std::string thousands = ",";
};

// The separators of the locale named, from the decimal and thousands
// separators its table gives, as the window and kelvane-calc both write
// them. Qt's tables and the C library's part on the width of a blank (Swedish
// groups with a no-break space in one, with a narrow one in the other), so a
// thousands separator that is any kind of blank is the no-break space U+00A0,
// which the monospaced result lists draw one column wide. A locale that has
// no regional conventions (C, POSIX, C.UTF-8) gives the fallback "." and ",",
// as does a missing decimal separator for "." alone.
Separators RegionalSeparatorsOf(std::string_view localeName, std::string_view decimal,
                                std::string_view thousands);

}  // namespace kv
