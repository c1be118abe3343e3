// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace kv::testing {

// What GNU units makes of `have` expressed in `want`, such as "1.5 km/hour"
// and "mile/hour", to 15 significant digits; none when the program is missing
// or does not answer with one number.
std::optional<double> GnuUnits(const std::string& have, const std::string& want);

}  // namespace kv::testing
