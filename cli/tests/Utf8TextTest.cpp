// SPDX-License-Identifier: GPL-3.0-or-later
// The picture text's UTF-8 repair against the JSON writer's, which the
// --json output uses: both must show a hostile name alike.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/Utf8Text.h"

namespace {

std::string AsJsonWritesIt(const std::string& text) {
  const std::string dumped = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return dumped.substr(1, dumped.size() - 2);
}

TEST(Utf8TextTest, ReplacesWhatIsNotUtf8AsTheJsonWriterDoes) {
  const std::string cases[] = {
      "plain",
      "Bj\xC3\xB6rk \xE2\x82\xAC \xF0\x9F\x93\xB7",  // two, three and four bytes
      "scan\xE9.bmp",                                // Latin-1
      "\xE9",                                        // cut at the end
      "a\xE2\x82",                                   // a sequence cut at the end
      "\x80\xBF",                                    // continuation bytes alone
      "\xC0\xAF",                                    // overlong
      "\xE0\x80\xAF",                                // overlong in three
      "\xED\xA0\x80",                                // a surrogate
      "\xF4\x90\x80\x80",                            // beyond U+10FFFF
      "\xF5\x80",                                    // no lead byte
      "\xE2\x82x\xF0\x9F\x93",                       // cut, then more
      "\xFF\xFE",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(kvcli::ValidUtf8(text), AsJsonWritesIt(text));
  }
}

}  // namespace
