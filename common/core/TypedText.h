// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// Text a user types or pastes, in UTF-8. A cell copied from a spreadsheet or
// a line from a terminal brings a line break, a tab or a no-break space
// along, and a typeset minus sign is U+2212.

// The length in bytes of the white space character (Unicode's White_Space:
// blanks, tabs, line breaks, the no-break and the typographic spaces) that
// starts at s[at]; 0 where none does.
std::size_t WhiteSpaceAt(std::string_view s, std::size_t at);

// s without the white space before and after it.
std::string_view TrimWhiteSpace(std::string_view s);

// A number's text made ready to read: the white space around it dropped and
// every minus sign U+2212 written as "-". White space inside stays, so a
// number with blanks in it is still no number.
std::string PlainNumberText(std::string_view text);

}  // namespace kv
