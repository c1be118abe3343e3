// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/TypedText.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedText, WhiteSpaceAroundANumberGoesAndTheMinusSignIsAHyphen) {
  struct Case {
    const char* text;
    const char* plain;
  };
  const Case cases[] = {
      {"1536", "1536"},
      {"1536\n", "1536"},
      {"1536\r\n", "1536"},
      {"\t1536\t", "1536"},
      {" \v\f1536 ", "1536"},
      {"\u00a01536\u00a0", "1536"},              // no-break space
      {"\u202f1536\u2009", "1536"},              // narrow no-break, thin space
      {"\u30001536\u2028\u0085", "1536"},        // ideographic space, line separator, NEL
      {"\u221240", "-40"},                        // the minus sign
      {"1e\u22125", "1e-5"},
      {"1 536", "1 536"},                          // white space inside stays
      {"1\u00a0536\n", "1\u00a0536"},
      {"", ""},
      {" \n\t", ""},
      // Bytes that only look like the start of a wide blank are kept.
      {"5\xC2", "5\xC2"},
      {"\xE2\x80" "5", "\xE2\x80" "5"},
      {"5\xE2\x88", "5\xE2\x88"},
      // A zero-width space is no white space.
      {"\u200b5", "\u200b5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kv::PlainNumberText(c.text), c.plain);
  }
}

TEST(TypedText, WhiteSpaceAtGivesTheLengthOfTheCharacter) {
  EXPECT_EQ(kv::WhiteSpaceAt("a b", 1), 1u);
  EXPECT_EQ(kv::WhiteSpaceAt("a b", 0), 0u);
  EXPECT_EQ(kv::WhiteSpaceAt("a b", 3), 0u);
  EXPECT_EQ(kv::WhiteSpaceAt("x\xC2\xA0", 1), 2u);
  EXPECT_EQ(kv::WhiteSpaceAt("\xE2\x80\xAF", 0), 3u);
  EXPECT_EQ(kv::WhiteSpaceAt("\xC3\xA4", 0), 0u);  // a letter of two bytes
  EXPECT_EQ(kv::TrimWhiteSpace("\xC2\xA0 x y\n"), "x y");
}

}  // namespace
