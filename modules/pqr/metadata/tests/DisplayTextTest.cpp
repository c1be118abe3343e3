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

TEST(Utf16ToUtf8, JoinsSurrogatePairsAndReplacesWhatIsUnpaired) {
  const struct {
    const char* what;
    std::string bytes;
    bool bigEndian;
    std::string text;
  } cases[] = {
      {"big-endian", std::string("\0H\0i\0\xE9", 6), true, "Hi\xC3\xA9"},
      {"little-endian", std::string("H\0i\0\xAC\x20", 6), false, "Hi\xE2\x82\xAC"},
      {"a pair of surrogates", std::string("\xD8\x3D\xDE\x00", 4), true, "\xF0\x9F\x98\x80"},
      {"a high surrogate alone", std::string("\0H\xD8\x3D\0!", 6), true, "H\xEF\xBF\xBD!"},
      {"a low surrogate alone", std::string("\xDE\x00\0!", 4), true, "\xEF\xBF\xBD!"},
      {"two high surrogates, then a low one", std::string("\xD8\x3D\xD8\x3D\xDE\x00", 6), true,
       "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"a high surrogate last", std::string("\0a\xD8\x3D", 4), true, "a\xEF\xBF\xBD"},
      {"an odd last byte", std::string("\0a\0", 3), true, "a\xEF\xBF\xBD"},
      {"zeros stay for the display to blank", std::string("\0a\0\0", 4), true, std::string("a\0", 2)},
      {"nothing", "", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kv::Utf16ToUtf8(c.bytes, c.bigEndian), c.text);
  }
}

}  // namespace
