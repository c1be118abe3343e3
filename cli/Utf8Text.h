// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kvcli {

// The text with each byte sequence that is not UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF) written
// as U+FFFD, as the JSON output writes it: a file's name and metadata need
// not be UTF-8, a terminal's text must be.
std::string ValidUtf8(std::string_view text);

}  // namespace kvcli
