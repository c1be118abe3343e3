// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "common/core/version/ByteSource.h"

namespace kv::version {

// Version blocks hold their names and texts as UTF-16, little-endian.

// The text up to the first zero unit or the end of the bytes; a lone
// surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(Bytes bytes);

// The UTF-16 of text; bytes that are no valid UTF-8 become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// The first maxChars characters of a UTF-8 text.
std::string Utf8Prefix(std::string_view text, std::size_t maxChars);

}  // namespace kv::version
