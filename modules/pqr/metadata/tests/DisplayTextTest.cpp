// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/DisplayText.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayText, MakesOneLineOfValidUtf8) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"Canon", "Canon"},
      {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},       // UTF-8 stays
      {"Caf\xE9", "Caf\xC3\xA9"},                                   // Latin-1 é
      {"\x80 5", "\xE2\x82\xAC 5"},                                  // the Western code page's euro sign
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                              // an overlong sequence is two characters
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},              // so is an encoded surrogate
      {"\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},                          // a cut sequence
      {"two\r\nlines\tand\x7F", "two  lines and"},                  // control characters become blanks
      {std::string("NIKON\0\0\0", 8), "NIKON"},                     // trailing zero bytes go
      {std::string("a\0b", 3), "a b"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [bytes, shown] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(kv::DisplayText(bytes, 100), shown);
  }
}

TEST(DisplayText, CutsLongTextsAtACharacterWithAnEllipsis) {
  EXPECT_EQ(kv::DisplayText("abcdef", 6), "abcdef");
  EXPECT_EQ(kv::DisplayText("abcdefg", 6), "abcdef\xE2\x80\xA6");
  EXPECT_EQ(kv::DisplayText("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9\xE2\x80\xA6");
  EXPECT_EQ(kv::DisplayText("ab   cd", 4), "ab\xE2\x80\xA6");
}

}  // namespace
