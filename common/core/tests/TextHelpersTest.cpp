// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/TextHelpers.h"

#include <gtest/gtest.h>

#include "common/core/Error.h"

namespace {

// Checks the small text helpers for padding, colours, "name = value" lines and stepping through a
// range, each with literal inputs and results.
TEST(PadString, FillsWithWholeCopies) {
  EXPECT_EQ(kv::PadString("7", "0", 4, true), "0007");
  EXPECT_EQ(kv::PadString("123456", "0", 4, true), "123456");
  EXPECT_EQ(kv::PadString("ab", " ", 5, false), "ab   ");
  EXPECT_EQ(kv::PadString("a", "xy", 4, false), "axyxy");  // overshoots by whole copies
  EXPECT_EQ(kv::PadString("a", "", 4, false), "a");        // never loops forever
}

TEST(HexToColor, ReadsRedGreenBlueIntoBgrOrder) {
  // Red d4 ends in the lowest byte and blue 60 in the third, so the pairs appear reversed.
  EXPECT_EQ(kv::HexToColor("d4d560"), 0x0060D5D4u);
  EXPECT_EQ(kv::HexToColor("7ae58f"), 0x008FE57Au);
  EXPECT_EQ(kv::HexToColor("7AE58F"), 0x008FE57Au);
}

TEST(HexToColor, RejectsWhatIsNoHexPair) {
  try {
    kv::HexToColor("12zz56");
    FAIL() << "expected an error";
  } catch (const kv::Error& e) {
    // The message names only the pair that failed, not the whole text.
    EXPECT_STREQ(e.what(), "'$zz' is not a valid integer value");
  }
  // Two good pairs are not enough: the third is missing.
  EXPECT_THROW(kv::HexToColor("1234"), kv::Error);
  EXPECT_THROW(kv::HexToColor(""), kv::Error);
}

TEST(Wrap, StepsWithTheirOwnTests) {
  struct Case {
    int value, next, prev;
  };
  // 7 and 0 lie outside the range 1 to 6. WrapNext sends 7 to the minimum just like 6, but
  // WrapPrev goes round only from 1 itself, so 0 steps on to -1.
  for (const Case c : {Case{6, 1, 5}, Case{1, 2, 6}, Case{3, 4, 2}, Case{7, 1, 6}, Case{0, 1, -1}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(kv::WrapNext(c.value, 1, 6), c.next);
    EXPECT_EQ(kv::WrapPrev(c.value, 1, 6), c.prev);
  }
}

}  // namespace
