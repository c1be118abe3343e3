// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/brc/core/BoundedPosition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kv {
namespace {

// A position 100..1000 at 500 that logs its hooks as "s" (shown) and
// "c<value>" (changed, with the value it sees).
struct LoggedPosition {
  // The hooks capture this, so the object has to stay where it was built: in a copy they would
  // still write to the log of the first one.
  LoggedPosition()
      : position(100, 1000, 500, [this] { log += "s"; },
                 [this] { log += "c" + std::to_string(position.Position()); }) {}
  // Declared before position so that it is built first and destroyed last, and exists whenever a
  // hook runs.
  std::string log;
  BoundedPosition position;
};

TEST(BoundedPosition, SettersClampAndReactOnlyWhenTheValueMoves) {
  struct Case {
    const char* name;
    std::function<void(BoundedPosition&)> set;
    int min, max, value;
    const char* log;
  };
  // The log also fixes the order: shown first, then changed, which already sees the new value.
  // Moving a bound without moving the value logs just "s". A bound that would cross the other one
  // is refused whole: SetMax(99) against a minimum of 100 changes and logs nothing.
  const Case cases[] = {
      {"value inside", [](auto& p) { p.SetPosition(700); }, 100, 1000, 700, "sc700"},
      {"same value", [](auto& p) { p.SetPosition(500); }, 100, 1000, 500, ""},
      {"value below", [](auto& p) { p.SetPosition(-5); }, 100, 1000, 100, "sc100"},
      {"value above", [](auto& p) { p.SetPosition(1 << 30); }, 100, 1000, 1000, "sc1000"},
      {"maximum above the value", [](auto& p) { p.SetMax(2000); }, 100, 2000, 500, "s"},
      {"maximum below the value", [](auto& p) { p.SetMax(300); }, 100, 300, 300, "sc300"},
      {"maximum equal to the minimum", [](auto& p) { p.SetMax(100); }, 100, 100, 100, "sc100"},
      {"maximum below the minimum", [](auto& p) { p.SetMax(99); }, 100, 1000, 500, ""},
      {"same maximum", [](auto& p) { p.SetMax(1000); }, 100, 1000, 500, ""},
      {"minimum below the value", [](auto& p) { p.SetMin(0); }, 0, 1000, 500, "s"},
      {"minimum above the value", [](auto& p) { p.SetMin(800); }, 800, 1000, 800, "sc800"},
      {"minimum above the maximum", [](auto& p) { p.SetMin(1001); }, 100, 1000, 500, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoggedPosition p;
    c.set(p.position);
    EXPECT_EQ(p.position.Min(), c.min);
    EXPECT_EQ(p.position.Max(), c.max);
    EXPECT_EQ(p.position.Position(), c.value);
    EXPECT_EQ(p.log, c.log);
  }
}

TEST(BoundedPosition, AReactionThatSetsThePositionAgainSettles) {
  // A reaction that writes back a value of its own runs once more for it and
  // then stops, because the second write does not move the value.
  int runs = 0;
  // The reaction reaches the position through this pointer, which is null until the position is
  // built, so the first move has to come after the assignment below.
  BoundedPosition* self = nullptr;
  BoundedPosition p(0, 100, 0, nullptr, [&] {
    ++runs;
    self->SetPosition(self->Position() / 2 * 2);
  });
  self = &p;
  // 7 starts the first run, which writes 7 / 2 * 2 = 6. That move starts the second run, which
  // writes 6 again and so ends the chain.
  p.SetPosition(7);
  EXPECT_EQ(p.Position(), 6);
  EXPECT_EQ(runs, 2);
}

TEST(BoundedPosition, ReportsWhichBoundItSitsAt) {
  // Null hooks are allowed: the moves below run without any reaction.
  BoundedPosition p(1, 10, 1, nullptr, nullptr);
  EXPECT_TRUE(p.AtMin());
  EXPECT_TRUE(p.AtBound());
  EXPECT_FALSE(p.AtMax());
  p.SetPosition(5);
  EXPECT_FALSE(p.AtBound());
  p.SetPosition(10);
  EXPECT_TRUE(p.AtMax());
  EXPECT_TRUE(p.AtBound());
}

}  // namespace
}  // namespace kv
