// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/StringTables.h"

#include <gtest/gtest.h>

namespace {

// Checks the table of string lists and the lookup in it. A table made with 5 has lists 0 to 5, and
// LangString turns to list 0 when the wanted list has no text for an entry.
TEST(TdpStringListArray, HoldsNPlusOneListsOfHundredEmptyEntries) {
  kv::TdpStringListArray table(5);
  ASSERT_EQ(table.Count(), 6);
  for (int i = 0; i < table.Count(); ++i) {
    ASSERT_EQ(table[i].size(), 100u);
    EXPECT_TRUE(table[i][99].empty());
  }
}

TEST(LangString, FallsBackToListZeroEntryByEntry) {
  kv::TdpStringListArray table(5);
  table[0][1] = "About ";
  table[0][11] = "Credits";
  table[1][1] = "Om ";
  EXPECT_EQ(kv::LangString(1, table, 1), "Om ");
  EXPECT_EQ(kv::LangString(1, table, 11), "Credits");
  // List 3 exists but nothing was put in it.
  EXPECT_EQ(kv::LangString(3, table, 1), "About ");
  EXPECT_EQ(kv::LangString(1, table, 50), "");
}

TEST(LangString, NeverReadsOutsideTheTable) {
  kv::TdpStringListArray table(5);
  table[0][1] = "About ";
  // The last list is 5, so list 0 stands in for 7 and for -1.
  EXPECT_EQ(kv::LangString(7, table, 1), "About ");
  EXPECT_EQ(kv::LangString(-1, table, 1), "About ");
  EXPECT_EQ(kv::LangString(0, table, 100), "");
  EXPECT_EQ(kv::LangString(0, table, -1), "");
}

}  // namespace
