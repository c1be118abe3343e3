// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace kv {

// Appends whole copies of fill until S reaches width (a longer fill may
// overshoot). fill must not be empty.
std::string PadString(const std::string& s, const std::string& fill, int width, bool atLeft);

// "rrggbb" -> 0x00BBGGRR. Throws kv::Error("'$xx' is not a valid integer value").
std::uint32_t HexToColor(const std::string& text);

int WrapNext(int value, int min, int max);
int WrapPrev(int value, int min, int max);

}  // namespace kv
