#include "common/widgets/RegionalSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(RegionalSettings, SeparatorsFollowTheLocale) {
  const kv::Separators us = kv::SeparatorsOf(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(us.decimal, ".");
  EXPECT_EQ(us.thousands, ",");
  const kv::Separators de = kv::SeparatorsOf(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(de.decimal, ",");
  EXPECT_EQ(de.thousands, ".");
  QLocale plain(QLocale::English, QLocale::UnitedStates);
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  EXPECT_EQ(kv::SeparatorsOf(plain).thousands, "");
}

}  // namespace
