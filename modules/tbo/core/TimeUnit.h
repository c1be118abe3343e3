// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kv {

// In the order of the unit list, so an item index converts directly.
enum class TimeUnit { Seconds, Minutes, Hours, Days, Weeks, Months, Years };

inline constexpr int kTimeUnitCount = 7;

// The unit list's items: "seconds" .. "years".
const std::array<std::string_view, kTimeUnitCount>& TimeUnitNames();

// The unit's name padded with blanks to 8 characters, so that labels written
// after right-aligned numbers form a column.
std::string TimeUnitLabel(TimeUnit unit);

}  // namespace kv
