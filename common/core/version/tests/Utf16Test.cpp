// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/Utf16.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::version {
namespace {

std::vector<std::uint8_t> Le(std::initializer_list<std::uint16_t> units) {
  std::vector<std::uint8_t> bytes;
  for (const auto u : units) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8)});
  return bytes;
}

TEST(Utf16, DecodesUpToTheTerminatorOrTheEnd) {
  struct Row {
    std::vector<std::uint8_t> bytes;
    const char* utf8;
  };
  const Row rows[] = {
      {Le({'O', 'K', 0, 'x'}), "OK"},
      {Le({'O', 'K'}), "OK"},
      {{'O', 0, 'K'}, "O"},                              // an odd trailing byte is no unit
      {Le({0xDF, 0xA9}), "\xC3\x9F\xC2\xA9"},            // ß ©
      {Le({0xD83D, 0xDD27}), "\xF0\x9F\x94\xA7"},        // a surrogate pair
      {Le({0xD83D, 'a'}), "\xEF\xBF\xBD" "a"},           // a lone high surrogate
      {Le({0xDD27}), "\xEF\xBF\xBD"},                    // a lone low surrogate
      {Le({0xD83D}), "\xEF\xBF\xBD"},                    // a high surrogate at the end
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.utf8);
    EXPECT_EQ(Utf16LeToUtf8(row.bytes), row.utf8);
  }
}

TEST(Utf16, EncodesValidUtf8AndReplacesTheRest) {
  EXPECT_EQ(Utf8ToUtf16("Pre-ßeta"), u"Pre-ßeta");
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x94\xA7"), u"\U0001F527");
  EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD");           // cut sequence
  EXPECT_EQ(Utf8ToUtf16("\xE0\x80\xAF"), u"\uFFFD");   // overlong
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");   // an encoded surrogate
}

TEST(Utf16, PrefixCountsCharactersNotBytes) {
  EXPECT_EQ(Utf8Prefix("ßßß", 2), "ßß");
  EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
  EXPECT_EQ(Utf8Prefix("ab", 0), "");
}

}  // namespace
}  // namespace kv::version
