// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace kv {

// The count typed for Occasion - and Occasion +: an optional sign and decimal
// digits that fit a signed 64-bit integer. Anything else ("", "-", "1e5",
// " 5", a number too large) counts as 0.
std::int64_t ParseCount(std::string_view text);

// Whether text is a whole number of the form ParseCount reads that is too
// large for a signed 64-bit integer. No date-time lies that many units away,
// so such a count is refused instead of being taken as 0.
bool CountIsOutOfRange(std::string_view text);

// Whether text is a whole number of that form at all, in range or not.
bool IsCountText(std::string_view text);

// The count an occasion is moved by: ParseCount's, except that a count out of
// range raises kv::Error("Failed to set calendar date or time"), since taking
// it as 0 would silently copy one occasion onto the other.
std::int64_t CountToMoveBy(std::string_view text);

}  // namespace kv
