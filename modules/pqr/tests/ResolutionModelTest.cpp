// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/ResolutionModel.h"

#include <gtest/gtest.h>

#include "modules/pqr/tests/RecordingObserver.h"

namespace {

using kv::Orientation;

// Runs kv::ResolutionModel on its own, with no window, through its unit, resolution, lock and
// document size setters. Where notifications matter, a RecordingObserver is handed to the
// constructor and its log is compared as a whole, so the order and number of the reports are
// checked along with the values. Table tests build a new model for each row, so no row depends on
// the one before.
TEST(ResolutionModel, StartsWithTheDocumentedValues) {
  const kv::ResolutionModel model;
  EXPECT_EQ(model.CalcAR(), 0);
  EXPECT_EQ(model.GetOrientation(), Orientation::None);
  EXPECT_EQ(model.PixW(), 1);
  EXPECT_EQ(model.PixH(), 1);
  EXPECT_EQ(model.CalcPWO(), 0);
  EXPECT_EQ(model.CalcPHO(), 0);
  EXPECT_EQ(model.CalcPW(), 0);
  EXPECT_EQ(model.CalcPH(), 0);
  EXPECT_EQ(model.Resolution(), 300);
  EXPECT_TRUE(model.PrefsUnitPPI());
  EXPECT_EQ(model.ResolutionTitle(), "PPI");
  EXPECT_EQ(model.ResolutionMax(), 4800);
  EXPECT_EQ(model.DocW(), 1000);
  EXPECT_EQ(model.DocH(), 1000);
  EXPECT_EQ(model.FirstTerm(), "1");
  EXPECT_EQ(model.SecondTerm(), "1");
  EXPECT_EQ(model.Preset(), std::nullopt);
  EXPECT_EQ(model.PrefsCalcLock(), 0);
}

// Each row starts in `fromPerInch` with `value` and switches to the other unit.
TEST(SetUnitPPI, ConvertsTheValueFromBeforeTheRangeChanges) {
  struct Case {
    bool fromPerInch;
    int value;
    int converted;
  };
  // Both directions round to the nearest integer, a half to the even one: 25 per cm is 63.5 and
  // gives 64, 75 is 190.5 and gives 190.
  const Case cases[] = {
      {true, 300, 118},   {false, 118, 300},  {true, 4800, 1890}, {false, 1890, 4800},
      {true, 1, 1},       {false, 1, 3},      {false, 25, 64},    {false, 75, 190},
      {true, 2000, 787},  {true, 4799, 1889},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.fromPerInch ? " per inch" : " per cm"));
    kv::ResolutionModel model;
    // The unit has to change before the value is set. Set first, 118 would count as per inch and
    // this switch would turn it into 46.
    if (!c.fromPerInch) model.SetUnitPPI(false);
    model.SetResolution(c.value);
    // Stops the row if the start value was clamped, since the conversion would then begin from
    // another number.
    ASSERT_EQ(model.Resolution(), c.value);
    model.SetUnitPPI(!c.fromPerInch);
    EXPECT_EQ(model.PrefsUnitPPI(), !c.fromPerInch);
    EXPECT_EQ(model.Resolution(), c.converted);
  }
}

TEST(SetUnitPPI, ReportsTitleAndRangeThenTheValue) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  model.SetResolution(4800);
  model.SetUnitPPI(false);
  model.SetUnitPPI(true);
  // Each switch reports the title with the new maximum before the value. On the way back 1890 *
  // 2.54 is 4800.6, which rounds to 4801 and is clamped to 4800.
  EXPECT_EQ(observer.log, (std::vector<std::string>{"resolution 4800", "unit PPC 1890",
                                                    "resolution 1890", "unit PPI 4800",
                                                    "resolution 4800"}));
  EXPECT_EQ(model.ResolutionTitle(), "PPI");
}

TEST(SetUnitPPI, TheUnitInForceChangesNothing) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  // A new model is already per inch. Converting again here would make 300 into 762.
  model.SetUnitPPI(true);
  EXPECT_EQ(model.Resolution(), 300);

  model.SetUnitPPI(false);
  // Drops the reports of the real switch, so that an empty log proves the second call silent.
  observer.log.clear();
  model.SetUnitPPI(false);
  EXPECT_EQ(model.Resolution(), 118);
  EXPECT_TRUE(observer.log.empty());
}

TEST(SetResolution, ClampsToTheRangeOfTheCurrentUnit) {
  struct Case {
    bool perInch;
    int value;
    int stored;
  };
  const Case cases[] = {
      {true, 0, 1},     {true, -300, 1},     {true, 4800, 4800}, {true, 4801, 4800},
      {false, 0, 1},    {false, 1890, 1890}, {false, 1891, 1890}, {false, 4800, 1890},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.perInch ? " per inch" : " per cm"));
    kv::ResolutionModel model;
    model.SetUnitPPI(c.perInch);
    model.SetResolution(c.value);
    EXPECT_EQ(model.Resolution(), c.stored);
  }
}

TEST(SetResolution, ReportsOnlyAChange) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  model.SetResolution(300);
  // The comparison comes after the clamp: 9600 is stored and reported as 4800, so the 4800 that
  // follows is no change.
  model.SetResolution(9600);
  model.SetResolution(4800);
  EXPECT_EQ(observer.log, (std::vector<std::string>{"resolution 4800"}));
}

TEST(ToggleCalcLock, MarksAGroupOrClearsTheMarkedOne) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  struct Step {
    int button;
    int lock;
  };
  // Moving from group 3 to 1 gives one report and no 0 in between; a 0 comes from pressing the
  // marked group again.
  const Step steps[] = {{2, 2}, {2, 0}, {3, 3}, {1, 1}, {1, 0}, {3, 3}, {2, 2}};
  for (const auto& s : steps) {
    model.ToggleCalcLock(s.button);
    EXPECT_EQ(model.PrefsCalcLock(), s.lock);
  }
  EXPECT_EQ(observer.log, (std::vector<std::string>{"lock 2", "lock 0", "lock 3", "lock 1",
                                                    "lock 0", "lock 3", "lock 2"}));
}

TEST(ToggleCalcLock, AGroupOutsideTheRangeIsKeptUntilTheNextClick) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  model.SetPrefsCalcLock(7);
  EXPECT_EQ(model.PrefsCalcLock(), 7);
  model.ToggleCalcLock(2);
  EXPECT_EQ(model.PrefsCalcLock(), 2);
  // The stored setting is shown even when it equals the start value.
  model.SetPrefsCalcLock(0);
  EXPECT_EQ(observer.log, (std::vector<std::string>{"lock 7", "lock 2", "lock 0"}));
}

TEST(DocumentSize, IsClampedAndNothingFollowsFromIt) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  model.ShowPicture(4000, 3000);
  observer.log.clear();
  model.SetDocW(0);
  model.SetDocH(10000);
  // Changing the document unit converts nothing: the height stays at 9999, the top of its range.
  model.SetUnitDoc(false);
  EXPECT_EQ(model.DocW(), 1);
  EXPECT_EQ(model.DocH(), 9999);
  EXPECT_FALSE(model.PrefsUnitDoc());
  EXPECT_EQ(model.PixW(), 4000);
  EXPECT_EQ(model.Resolution(), 300);
  EXPECT_TRUE(observer.log.empty());
  model.SetDocW(2540);
  EXPECT_EQ(model.DocW(), 2540);
}

TEST(ResolutionModel, ResolutionAndDocumentSurviveAPicture) {
  kv::ResolutionModel model;
  model.SetResolution(600);
  model.SetDocW(20);
  model.SetPrefsCalcLock(3);
  // Clearing and showing are both run, since either could reset the values set above.
  model.ClearPicture();
  model.ShowPicture(4000, 3000);
  EXPECT_EQ(model.Resolution(), 600);
  EXPECT_EQ(model.DocW(), 20);
  EXPECT_EQ(model.PrefsCalcLock(), 3);
}

}  // namespace
