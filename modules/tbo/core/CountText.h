#pragma once

#include <cstdint>
#include <string_view>

namespace kv {

// The count typed for Occasion - and Occasion +: an optional sign and decimal
// digits that fit a signed 64-bit integer. Anything else ("", "-", "1e5",
// " 5", a number too large) counts as 0.
std::int64_t ParseCount(std::string_view text);

}  // namespace kv
