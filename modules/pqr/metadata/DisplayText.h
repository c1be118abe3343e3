// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// Texts in picture files come in UTF-8 or in a Western 8-bit code page, with
// zero bytes and control characters: this makes one line of valid UTF-8 of
// them, at most maxChars characters long (a longer text ends in "…").
std::string DisplayText(std::string_view bytes, std::size_t maxChars);

// UTF-16 text, two bytes to a unit in the order given, as UTF-8: each pair
// of surrogates joined into its character, and a surrogate without its
// partner, or an odd last byte, replaced by U+FFFD, as decoders of UTF-16 do.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

}  // namespace kv
