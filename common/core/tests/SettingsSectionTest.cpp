// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/SettingsSection.h"
#include "tests/support/SettingsFileFolder.h"

#include <gtest/gtest.h>

namespace {

// One key of every kind and range rule, the table out of alphabetical and
// member order, so that an order taken from anywhere but the table shows.
struct Values {
  int kept = 7;
  int clamped = 50;
  int fallen = 5;
  bool flag = true;
  std::optional<int> place;
  bool operator==(const Values&) const = default;
};

const kv::SettingKey<Values> kKeys[] = {
    {"Zeta", &kv::Field<&Values::clamped>, 10, 90, kv::OutOfRange::kClamped},
    {"Kept", &kv::Field<&Values::kept>, 10, 90},
    {"Flag", &kv::Field<&Values::flag>},
    {"Alpha", &kv::Field<&Values::fallen>, 1, 9, kv::OutOfRange::kFallback},
    {"Place", &kv::Field<&Values::place>},
};

class SettingsSectionTest : public testing::Test, protected kv::test::SettingsFileFolder {
 protected:
  Values Read() const { return kv::ReadSection<Values>(kv::IniFile(path_), "S", kKeys); }
};

TEST_F(SettingsSectionTest, EachKeyReadsByItsKindAndRange) {
  struct Case {
    const char* text;
    Values read;
  };
  const Case cases[] = {
      {"", {}},
      {"[S]\nZeta=10\nKept=-3\nFlag=0\nAlpha=9\nPlace=-5000\n", {-3, 10, 9, false, -5000}},
      // Below and above each range: brought to its end, left alone, replaced by the default.
      {"[S]\nZeta=9\nKept=91\nAlpha=0\n", {91, 10, 5, true, {}}},
      {"[S]\nZeta=91\nKept=2147483647\nAlpha=10\n", {2147483647, 90, 5, true, {}}},
      // No integer: the default, or nothing for a place; any integer but 0 is true.
      {"[S]\nZeta=abc\nKept=\nFlag=2\nAlpha=x1\nPlace=abc\n", {7, 50, 5, true, {}}},
      {"[s]\nzeta=0x14\nKEPT=+8\nflag=0x0\nalpha=0X3\nplace=0x0000000064\n", {8, 20, 3, false, 100}},
      {"[S]\nZeta=-2147483648\nAlpha=-2147483648\n", {7, 10, 5, true, {}}},
      {"[T]\nZeta=20\n[S]\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Put(c.text);
    EXPECT_EQ(Read(), c.read);
  }
}

TEST_F(SettingsSectionTest, ANewSectionHoldsTheKeysInTheTablesOrder) {
  kv::IniFile file(path_);
  kv::WriteSection<Values>(file, "S", kKeys, {-1, 95, 0, false, 12});
  file.Save();
  // Written as held: no range applies to a write.
  EXPECT_EQ(Content(), "[S]\nZeta=95\nKept=-1\nFlag=0\nAlpha=0\nPlace=12\n");
  EXPECT_EQ(Read(), (Values{-1, 90, 5, false, 12}));
}

TEST_F(SettingsSectionTest, APlaceHoldingNothingLeavesTheStoredOneAsItWas) {
  Put("[S]\r\nPlace = 0x10 \r\nKept=1\r\n");
  kv::IniFile file(path_);
  kv::WriteSection<Values>(file, "S", kKeys, {});
  file.Save();
  EXPECT_EQ(Content(), "[S]\r\nPlace = 0x10 \r\nKept=7\r\nZeta=50\r\nFlag=1\r\nAlpha=5\r\n");
}

TEST_F(SettingsSectionTest, WritingOverKeysOfTheSectionChangesOnlyTheirValues) {
  Put("; kept\n[S]\nalpha=3\nOther=x\nZETA=0x20\n\n[T]\nKept=1\n");
  kv::IniFile file(path_);
  kv::WriteSection<Values>(file, "S", kKeys, {4, 60, 8, true, {}});
  file.Save();
  EXPECT_EQ(Content(), "; kept\n[S]\nalpha=8\nOther=x\nZETA=60\nKept=4\nFlag=1\n\n[T]\nKept=1\n");
}

}  // namespace
