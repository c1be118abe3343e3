// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kv {

// The count typed for Occasion - and Occasion +: an optional sign and decimal
// digits that fit a signed 64-bit integer, with white space around it and a
// minus sign U+2212 read as the number fields read them (PlainNumberText).
// Nothing for anything else ("", "-", "1e5", "1 000", a number too large).
std::optional<std::int64_t> ReadCount(std::string_view text);

// ReadCount's count, or 0 for text that is not a whole 64-bit number.
std::int64_t ParseCount(std::string_view text);

}  // namespace kv
