// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/RegionalSettings.h"

#include <gtest/gtest.h>

namespace {

// Pins down the separators and the date and time formats derived from a QLocale. The locales are
// named outright, so the results do not hang on the machine's settings.
TEST(RegionalSettings, SeparatorsFollowTheLocale) {
  const kv::Separators us = kv::SeparatorsOf(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(us.decimal, ".");
  EXPECT_EQ(us.thousands, ",");
  const kv::Separators de = kv::SeparatorsOf(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(de.decimal, ",");
  EXPECT_EQ(de.thousands, ".");
  QLocale plain(QLocale::English, QLocale::UnitedStates);
  // The option, not the country, removes the separator, so the comma seen above must give way to
  // an empty string.
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  EXPECT_EQ(kv::SeparatorsOf(plain).thousands, "");
}

TEST(RegionalSettings, DateAndTimeFormatsWriteTheFullYearAndNoZone) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(kv::ShortDateFormat(us), "M/d/yyyy");
  EXPECT_EQ(kv::LongTimeFormat(us), "h:mm:ss AP");
  const QLocale de(QLocale::German, QLocale::Germany);
  EXPECT_EQ(kv::ShortDateFormat(de), "dd.MM.yyyy");
  EXPECT_EQ(kv::LongTimeFormat(de), "HH:mm:ss");
  EXPECT_EQ(kv::ShortDateFormat(QLocale::c()), "d MMM yyyy");
}

}  // namespace
