// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "modules/pqr/core/ResolutionModel.h"

namespace {

struct Groups {
  int pixW, pixH, resolution, docW, docH;
  bool operator==(const Groups&) const = default;
};

void PrintTo(const Groups& g, std::ostream* os) {
  *os << g.pixW << " x " << g.pixH << " px, " << g.resolution << ", " << g.docW << " x " << g.docH;
}

Groups GroupsOf(const kv::ResolutionModel& model) {
  return {model.PixW(), model.PixH(), model.Resolution(), model.DocW(), model.DocH()};
}

enum class Act { kResolution, kPixW, kPixH, kDocW, kDocH };

struct Units {
  const char* name;
  bool docInches, perInch;
};
constexpr Units kInPPI{"in, PPI", true, true};
constexpr Units kInPPC{"in, PPC", true, false};
constexpr Units kCmPPI{"cm, PPI", false, true};
constexpr Units kCmPPC{"cm, PPC", false, false};

struct LockCase {
  int lock;
  Units units;
  Act act;
  int value;
  Groups expected;
};

// A 4000 x 3000 picture at 300 per inch (118 per cm) with no group marked,
// so its document size follows: 13.33 x 10.00 in (13.35 x 10.01 in at 118
// PPC), 33.9 x 25.4 cm. Then the lock is set and one value changed.
kv::ResolutionModel& Start(kv::ResolutionModel& model, const Units& units) {
  model.SetUnitDoc(units.docInches);
  model.SetUnitPPI(units.perInch);
  model.ShowPicture(4000, 3000);
  return model;
}

void Change(kv::ResolutionModel& model, Act act, int value) {
  switch (act) {
    case Act::kResolution: model.SetResolution(value); break;
    case Act::kPixW: model.SetPixW(value); break;
    case Act::kPixH: model.SetPixH(value); break;
    case Act::kDocW: model.SetDocW(value); break;
    case Act::kDocH: model.SetDocH(value); break;
  }
}

// The groups after the lock is set on a started model and one value changed.
Groups LockedAndChanged(kv::ResolutionModel& model, int lock, Act act, int value) {
  model.SetPrefsCalcLock(lock);
  Change(model, act, value);
  return GroupsOf(model);
}

TEST(PrintCalculation, APictureGivesItsDocumentSizeInEitherUnit) {
  const std::pair<Units, Groups> cases[] = {{kInPPI, {4000, 3000, 300, 1333, 1000}},
                                            {kInPPC, {4000, 3000, 118, 1335, 1001}},
                                            {kCmPPI, {4000, 3000, 300, 339, 254}},
                                            {kCmPPC, {4000, 3000, 118, 339, 254}}};
  for (const auto& [units, expected] : cases) {
    kv::ResolutionModel model;
    EXPECT_EQ(GroupsOf(Start(model, units)), expected) << units.name;
  }
}

// The expected groups come from exact fractions (1 in = 2.54 cm, a length
// step 1/100 in or 1/10 cm), each result rounded once, halves to even: the
// marked group is computed, with none marked the document size from pixels
// and resolution and the resolution from a document length. A changed side
// couples its partner by 4:3, whose length follows.
TEST(PrintCalculation, TheMarkedGroupIsComputedFromTheOtherTwo) {
  const LockCase cases[] = {
      // No group marked: pixels are held; the document follows them, the resolution the document.
      {0, kInPPI, Act::kResolution, 600, {4000, 3000, 600, 667, 500}},
      {0, kInPPI, Act::kPixW, 2400, {2400, 1800, 300, 800, 600}},
      {0, kInPPI, Act::kDocW, 2000, {4000, 3000, 200, 2000, 1500}},
      {0, kInPPC, Act::kResolution, 236, {4000, 3000, 236, 667, 500}},
      {0, kInPPC, Act::kPixW, 2400, {2400, 1800, 118, 801, 601}},
      {0, kInPPC, Act::kDocW, 2000, {4000, 3000, 79, 2000, 1495}},
      {0, kCmPPI, Act::kResolution, 600, {4000, 3000, 600, 169, 127}},
      {0, kCmPPI, Act::kPixW, 2400, {2400, 1800, 300, 203, 152}},
      {0, kCmPPI, Act::kDocW, 500, {4000, 3000, 203, 500, 375}},
      {0, kCmPPC, Act::kResolution, 236, {4000, 3000, 236, 169, 127}},
      {0, kCmPPC, Act::kPixW, 2400, {2400, 1800, 118, 203, 153}},
      {0, kCmPPC, Act::kDocW, 500, {4000, 3000, 80, 500, 375}},
      // Resolution marked: computed from the side that moved; the other length follows it.
      {1, kInPPI, Act::kPixW, 2400, {2400, 1800, 180, 1333, 1000}},
      {1, kInPPI, Act::kDocW, 2000, {4000, 3000, 200, 2000, 1500}},
      {1, kInPPI, Act::kPixH, 1999, {2665, 1999, 200, 1332, 1000}},
      {1, kInPPC, Act::kPixW, 2400, {2400, 1800, 71, 1335, 998}},
      {1, kInPPC, Act::kDocW, 2000, {4000, 3000, 79, 2000, 1495}},
      {1, kInPPC, Act::kPixH, 1999, {2665, 1999, 79, 1328, 1001}},
      {1, kCmPPI, Act::kPixW, 2400, {2400, 1800, 180, 339, 254}},
      {1, kCmPPI, Act::kDocW, 500, {4000, 3000, 203, 500, 375}},
      {1, kCmPPI, Act::kPixH, 1999, {2665, 1999, 200, 338, 254}},
      {1, kCmPPC, Act::kPixW, 2400, {2400, 1800, 71, 339, 254}},
      {1, kCmPPC, Act::kDocW, 500, {4000, 3000, 80, 500, 375}},
      {1, kCmPPC, Act::kPixH, 1999, {2665, 1999, 79, 337, 254}},
      // Pixels marked: computed from length x resolution, the width leading.
      {2, kInPPI, Act::kResolution, 150, {2000, 1500, 150, 1333, 1000}},  // 1999.5 -> 2000
      {2, kInPPI, Act::kDocW, 1000, {3000, 2250, 300, 1000, 750}},
      {2, kInPPI, Act::kDocH, 750, {3000, 2250, 300, 1000, 750}},
      {2, kInPPC, Act::kResolution, 59, {2001, 1501, 59, 1335, 1002}},
      {2, kInPPC, Act::kDocW, 1000, {2997, 2248, 118, 1000, 750}},
      {2, kInPPC, Act::kDocH, 750, {2997, 2248, 118, 1000, 750}},
      {2, kCmPPI, Act::kResolution, 151, {2015, 1511, 151, 339, 254}},
      {2, kCmPPI, Act::kDocW, 254, {3000, 2250, 300, 254, 190}},
      {2, kCmPPI, Act::kDocH, 190, {2992, 2244, 300, 253, 190}},
      {2, kCmPPC, Act::kResolution, 59, {2000, 1500, 59, 339, 254}},
      {2, kCmPPC, Act::kDocW, 254, {2997, 2248, 118, 254, 191}},
      {2, kCmPPC, Act::kDocH, 190, {2989, 2242, 118, 253, 190}},
      // Document size marked: computed from pixels / resolution.
      {3, kInPPI, Act::kResolution, 600, {4000, 3000, 600, 667, 500}},
      {3, kInPPI, Act::kPixW, 2400, {2400, 1800, 300, 800, 600}},
      {3, kInPPC, Act::kResolution, 236, {4000, 3000, 236, 667, 500}},
      {3, kInPPC, Act::kPixW, 2400, {2400, 1800, 118, 801, 601}},
      {3, kCmPPI, Act::kResolution, 600, {4000, 3000, 600, 169, 127}},
      {3, kCmPPI, Act::kPixW, 2400, {2400, 1800, 300, 203, 152}},
      {3, kCmPPC, Act::kResolution, 236, {4000, 3000, 236, 169, 127}},
      {3, kCmPPC, Act::kPixW, 2400, {2400, 1800, 118, 203, 153}},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "lock " << c.lock << ", " << c.units.name << ", change "
                                    << static_cast<int>(c.act) << " to " << c.value);
    kv::ResolutionModel model;
    EXPECT_EQ(LockedAndChanged(Start(model, c.units), c.lock, c.act, c.value), c.expected);
  }
}

TEST(PrintCalculation, AComputedValueStopsAtItsRangesEnd) {
  kv::ResolutionModel model;
  Start(model, kInPPI);
  model.SetResolution(1);  // 4000 in: 41 is the least at which 4000 px fit 99.99 in
  EXPECT_EQ(GroupsOf(model), (Groups{4000, 3000, 41, 9756, 7317}));
  model.SetPrefsCalcLock(2);
  model.SetResolution(4800);  // 97.56 in x 4800: the pair at its limit
  EXPECT_EQ(GroupsOf(model), (Groups{6000, 4500, 4800, 125, 94}));
  model.SetPrefsCalcLock(1);
  model.SetDocW(1);  // 6000 px on 0.01 in
  EXPECT_EQ(GroupsOf(model), (Groups{6000, 4500, 4800, 125, 94}));
}

// Where a computed value stops at its range the groups shown still agree,
// pixels = size x resolution: the pixels stay; a resolution stopped at its
// end has the lengths follow the pixels, and lengths that would pass their
// end have the resolution rise to the least at which both fit. Expected
// values are exact fractions rounded once, halves to even.
TEST(PrintCalculation, AfterAValueStopsAtItsRangeTheGroupsShownAgree) {
  struct Case {
    int lock;
    Units units;
    int resolutionBefore;  // set before the lock, with no group marked
    Act act;
    int value;
    Groups expected;
  };
  const Case cases[] = {
      // 0.01 in typed: 400,000 PPI wanted, 4800 got; 4000 px on 4800 are 0.83 in.
      {1, kInPPI, 300, Act::kDocW, 1, {4000, 3000, 4800, 83, 62}},
      {0, kInPPI, 300, Act::kDocW, 1, {4000, 3000, 4800, 83, 62}},
      {1, kInPPI, 4800, Act::kDocW, 1, {4000, 3000, 4800, 83, 62}},  // the resolution does not even move
      {1, kCmPPI, 300, Act::kDocW, 1, {4000, 3000, 4800, 21, 16}},
      {0, kInPPC, 118, Act::kDocW, 1, {4000, 3000, 1890, 83, 62}},
      // 1 px on 13.33 in: 0.075 PPI wanted, 1 got; the pair is 1 x 1 in.
      {1, kInPPI, 300, Act::kPixW, 1, {1, 1, 1, 100, 100}},
      // The lengths would pass 99.99 in: 41 PPI is the least that fits 4000 px.
      {0, kInPPI, 300, Act::kResolution, 1, {4000, 3000, 41, 9756, 7317}},
      {3, kInPPI, 300, Act::kResolution, 10, {4000, 3000, 41, 9756, 7317}},
      {0, kInPPI, 300, Act::kDocH, 9999, {4000, 3000, 41, 9756, 7317}},  // 30 PPI gives the width 133 in
      {1, kInPPI, 300, Act::kDocH, 9999, {4000, 3000, 41, 9756, 7317}},
      {0, kInPPI, 50, Act::kPixW, 6000, {6000, 4500, 61, 9836, 7377}},  // 60 PPI gives 100.00 in
      {3, kInPPI, 50, Act::kPixW, 6000, {6000, 4500, 61, 9836, 7377}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lock " << c.lock << ", " << c.units.name << " at " << c.resolutionBefore
                                    << ", change " << static_cast<int>(c.act) << " to " << c.value);
    kv::ResolutionModel model;
    Start(model, c.units).SetResolution(c.resolutionBefore);
    EXPECT_EQ(LockedAndChanged(model, c.lock, c.act, c.value), c.expected);
  }
}

// With the resolution marked, a length it cannot meet is still the user's:
// the next pixels are measured against it again.
TEST(PrintCalculation, ALengthTheResolutionCannotMeetIsKeptForTheNextPixels) {
  kv::ResolutionModel model;
  Start(model, kInPPI);
  model.SetPrefsCalcLock(1);
  model.SetDocW(1);
  model.ShowPicture(2000, 1500);  // 200,000 PPI wanted
  EXPECT_EQ(GroupsOf(model), (Groups{2000, 1500, 4800, 42, 31}));
  model.SetDocW(500);
  model.ClearPicture();  // 1 px on 5 in stops at 1 PPI
  EXPECT_EQ(GroupsOf(model), (Groups{1, 1, 1, 100, 100}));
  model.ShowPicture(3000, 2000);
  EXPECT_EQ(GroupsOf(model), (Groups{3000, 2000, 600, 500, 333}));
}

// With the pixels marked, a document length whose pixels stop at their range
// (or are pulled back there by the ratio) follows the pixels it got: the
// size shown is always pixels / resolution.
TEST(PrintCalculation, ALengthThePixelsCannotMeetFollowsThem) {
  struct Case {
    bool arLock;
    Act act;
    int value;
    Groups expected;
  };
  const Case cases[] = {
      {true, Act::kDocH, 1700, {6000, 4500, 300, 2000, 1500}},  // 5100 px high pulls the width past 6000
      {false, Act::kDocW, 3000, {6000, 3000, 300, 2000, 1000}},  // 9000 px stop at 6000
      {true, Act::kResolution, 600, {6000, 4500, 600, 1000, 750}},
      {false, Act::kResolution, 600, {6000, 6000, 600, 1000, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "AR Lock " << c.arLock << ", value " << c.value);
    kv::ResolutionModel model;
    Start(model, kInPPI);
    model.SetARLock(c.arLock);
    model.SetPrefsCalcLock(2);
    Change(model, c.act, c.value);
    EXPECT_EQ(GroupsOf(model), c.expected);
  }
}

// A lock read from the settings outside 0..3 marks no group: computed as with none.
TEST(PrintCalculation, ALockOutsideTheGroupsComputesAsNone) {
  for (const int lock : {7, -1}) {
    kv::ResolutionModel model;
    Start(model, kInPPI);
    model.SetPrefsCalcLock(lock);
    model.SetResolution(600);
    EXPECT_EQ(GroupsOf(model), (Groups{4000, 3000, 600, 667, 500})) << lock;
  }
}

}  // namespace
