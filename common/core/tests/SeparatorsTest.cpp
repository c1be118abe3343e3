// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/Separators.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kNoBreakSpace = "\u00a0";

TEST(RegionalSeparatorsOf, OneRuleForQtsAndTheCLibrarysTables) {
  struct Case {
    const char* locale;
    const char* decimal;
    const char* thousands;
    const char* writtenDecimal;
    const char* writtenThousands;
  };
  const Case cases[] = {
      {"en_US", ".", ",", ".", ","},
      {"en_US.UTF-8", ".", ",", ".", ","},
      {"de_DE", ",", ".", ",", "."},
      // Swedish and Norwegian: Qt's no-break space, the C library's narrow one.
      {"sv_SE", ",", kNoBreakSpace, ",", kNoBreakSpace},
      {"sv_SE.UTF-8", ",", "\u202f", ",", kNoBreakSpace},
      {"nb_NO.UTF-8", ",", "\u202f", ",", kNoBreakSpace},
      {"fr_FR", ",", "\u202f", ",", kNoBreakSpace},
      {"xx_XX", ",", " ", ",", kNoBreakSpace},
      {"xx_XX", ",", "\u2009", ",", kNoBreakSpace},
      // Any other separator is kept as it is.
      {"de_CH", ".", "\u2019", ".", "\u2019"},
      {"xx_XX", ",", "", ",", ""},
      {"xx_XX", "", ".", ".", "."},
      // No regional conventions: the fallback, whatever the table says.
      {"C", ".", "", ".", ","},
      {"C.UTF-8", ".", "", ".", ","},
      {"C.utf8", ".", "", ".", ","},
      {"POSIX", ".", "", ".", ","},
      {"C", ".", ",", ".", ","},
      {"", ".", "", ".", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " [" + c.thousands + "]");
    const kv::Separators sep = kv::RegionalSeparatorsOf(c.locale, c.decimal, c.thousands);
    EXPECT_EQ(sep.decimal, c.writtenDecimal);
    EXPECT_EQ(sep.thousands, c.writtenThousands);
  }
}

}  // namespace
