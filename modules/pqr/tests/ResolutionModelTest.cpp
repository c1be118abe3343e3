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

TEST(DocumentSize, IsClampedToItsRange) {
  kv::ResolutionModel model;
  model.SetPrefsCalcLock(kv::ResolutionModel::kLockPixels);
  // Resolutions at which the pixels can meet each end.
  model.SetResolution(100);
  model.SetDocW(0);
  EXPECT_EQ(model.DocW(), 1);
  model.SetResolution(50);
  model.SetDocH(10000);  // 99.99 in: 5000 px, whose 100.00 in pass the end
  EXPECT_EQ(model.PixH(), 5000);
  EXPECT_EQ(model.Resolution(), 51);
  EXPECT_EQ(model.DocH(), 9804);
  model.SetDocW(2540);
  EXPECT_EQ(model.DocW(), 2540);
}

TEST(SetUnitDoc, TheSettingsUnitNamesTheUnitOfTheValuesAndConvertsNothing) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  model.SetUnitDoc(false);
  EXPECT_FALSE(model.PrefsUnitDoc());
  EXPECT_EQ(model.DocW(), 1000);
  EXPECT_EQ(model.DocH(), 1000);
  model.SetUnitDoc(false);
  EXPECT_EQ(observer.documentLog, (std::vector<std::string>{"cm", "cm"}));
  EXPECT_TRUE(observer.log.empty());
}

TEST(ChooseUnitDoc, ConvertsBothLengthsOnceAndReportsThemBeforeTheUnit) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  model.ShowPicture(4000, 3000);  // 13.33 x 10.00 in at 300 PPI
  observer.log.clear();
  observer.documentLog.clear();
  model.ChooseUnitDoc(false);
  EXPECT_EQ(observer.documentLog, (std::vector<std::string>{"W 339", "H 254", "cm"}));
  model.ChooseUnitDoc(false);
  EXPECT_EQ(observer.documentLog.size(), 3u);
  // Back as the pixels and the resolution give it, not from the rounded centimetres.
  model.ChooseUnitDoc(true);
  EXPECT_EQ(model.DocW(), 1333);
  EXPECT_EQ(model.DocH(), 1000);
  // Nothing else moves.
  EXPECT_TRUE(observer.log.empty());
  EXPECT_EQ(model.PixW(), 4000);
  EXPECT_EQ(model.Resolution(), 300);
}

// 3000 x 2000 px at 300 PPI: 10.00 x 6.67 in, 25.4 x 16.9 cm. A switch to
// centimetres and back shows the inches it showed, whichever group is marked;
// a length the user entered (10.01 in) comes back too where it is given.
TEST(ChooseUnitDoc, ThereAndBackShowsWhatItShowed) {
  struct Case {
    int lock;
    int enteredW;  // 0: none entered
    int cmW, cmH, inW, inH;
  };
  const Case cases[] = {
      {0, 0, 254, 169, 1000, 667},    {1, 0, 254, 169, 1000, 667}, {2, 0, 254, 169, 1000, 667},
      {3, 0, 254, 169, 1000, 667},
      {1, 1001, 254, 169, 1001, 667},  // 299.7 per inch stays 300
      {2, 1001, 254, 170, 1001, 667},  // 3003 x 2002 px: 6.673 in, 16.95 cm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lock " << c.lock << ", entered " << c.enteredW);
    kv::ResolutionModel model;
    model.ShowPicture(3000, 2000);
    model.SetPrefsCalcLock(c.lock);
    if (c.enteredW != 0) model.SetDocW(c.enteredW);
    model.ChooseUnitDoc(false);
    EXPECT_EQ(model.DocW(), c.cmW);
    EXPECT_EQ(model.DocH(), c.cmH);
    model.ChooseUnitDoc(true);
    EXPECT_EQ(model.DocW(), c.inW);
    EXPECT_EQ(model.DocH(), c.inH);
    EXPECT_EQ(model.Resolution(), 300);
  }
}

TEST(ChooseUnitDoc, ALengthBeyondTheInchRangeStopsAtItsEnd) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  model.SetUnitDoc(false);
  model.SetPrefsCalcLock(kv::ResolutionModel::kLockPixels);
  // Each side's pixels from its own length, at a resolution at which 394 px meet 999.9 cm.
  model.SetARLock(false);
  model.SetResolution(1);
  model.SetDocW(9999);  // 999.9 cm
  observer.documentLog.clear();
  model.ChooseUnitDoc(true);
  // 393.66 in would pass 99.99 in: the resolution rises to 4 PPI, and both
  // lengths follow the pixels, 394 and 39 px.
  EXPECT_EQ(model.Resolution(), 4);
  EXPECT_EQ(model.DocW(), 9850);
  EXPECT_EQ(model.DocH(), 975);
  EXPECT_EQ(observer.documentLog, (std::vector<std::string>{"W 9850", "H 975", "in"}));
}

TEST(MenuEntries, SetTheResolutionPerInchInTheUnitInForce) {
  struct Case {
    bool perInch;
    int entry, resolution, docW;
  };
  const Case cases[] = {{true, 600, 600, 667},  {true, 9600, 4800, 83},  {true, 300, 300, 1333},
                        {false, 300, 118, 1335}, {false, 1200, 472, 334}, {false, 9600, 1890, 83}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << (c.perInch ? " in PPI" : " in PPC"));
    kv::ResolutionModel model;
    model.SetUnitPPI(c.perInch);
    model.ShowPicture(4000, 3000);
    model.ChooseResolutionPerInch(c.entry);
    EXPECT_EQ(model.Resolution(), c.resolution);
    EXPECT_EQ(model.DocW(), c.docW);
  }
}

TEST(MenuEntries, SetTheDocumentWidthInCentimetresInTheUnitInForce) {
  struct Case {
    bool inches;
    int centimetres, docW, resolution, docH;
  };
  // 4000 x 3000 at 300 PPI; the resolution follows the width, the height the resolution.
  const Case cases[] = {{true, 50, 1969, 203, 1478}, {true, 100, 3937, 102, 2941},
                        {false, 50, 500, 203, 375},  {false, 100, 1000, 102, 747}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centimetres << (c.inches ? " cm in inches" : " cm"));
    kv::ResolutionModel model;
    model.SetUnitDoc(c.inches);
    model.ShowPicture(4000, 3000);
    model.ChooseDocWidthCentimetres(c.centimetres);
    EXPECT_EQ(model.DocW(), c.docW);
    EXPECT_EQ(model.Resolution(), c.resolution);
    EXPECT_EQ(model.DocH(), c.docH);
  }
}

TEST(ResolutionModel, APictureKeepsTheResolutionOrWithItMarkedTheDocumentWidth) {
  kv::ResolutionModel model;
  model.SetResolution(600);
  model.SetPrefsCalcLock(3);
  model.ClearPicture();
  model.ShowPicture(4000, 3000);
  EXPECT_EQ(model.Resolution(), 600);
  EXPECT_EQ(model.DocW(), 667);
  EXPECT_EQ(model.DocH(), 500);
  EXPECT_EQ(model.PrefsCalcLock(), 3);

  model.SetPrefsCalcLock(kv::ResolutionModel::kLockResolution);
  model.SetDocW(2000);
  model.ClearPicture();
  model.ShowPicture(3000, 2000);
  EXPECT_EQ(model.DocW(), 2000);
  EXPECT_EQ(model.Resolution(), 150);
  EXPECT_EQ(model.DocH(), 1333);
}

// The panel's sliders hand every value the model writes straight back.
class EchoingEverything : public RecordingObserver {
 public:
  kv::ResolutionModel* model = nullptr;
  void PixWChanged(int width) override {
    RecordingObserver::PixWChanged(width);
    model->MovePixW(width);
  }
  void PixHChanged(int height) override {
    RecordingObserver::PixHChanged(height);
    model->MovePixH(height);
  }
  void ResolutionChanged(int resolution) override {
    RecordingObserver::ResolutionChanged(resolution);
    model->SetResolution(resolution);
  }
  void DocWChanged(int width) override {
    RecordingObserver::DocWChanged(width);
    model->SetDocW(width);
  }
  void DocHChanged(int height) override {
    RecordingObserver::DocHChanged(height);
    model->SetDocH(height);
  }
};

TEST(ResolutionModel, ValuesHandedBackChangeNothingUnderAnyLock) {
  for (const int lock : {0, 1, 2, 3}) {
    SCOPED_TRACE(lock);
    EchoingEverything observer;
    kv::ResolutionModel echoed(&observer);
    observer.model = &echoed;
    kv::ResolutionModel plain;
    for (kv::ResolutionModel* model : {&echoed, &plain}) {
      model->ShowPicture(1920, 1080);
      model->SetPrefsCalcLock(lock);
      model->SetResolution(240);
      model->MovePixW(1921);
      model->SetDocH(450);
      model->ChooseUnitDoc(false);
      model->SetUnitPPI(false);
      model->SetDocW(333);
      model->TypeRatioTerms("3", "2");
    }
    for (auto get : {&kv::ResolutionModel::PixW, &kv::ResolutionModel::PixH, &kv::ResolutionModel::Resolution,
                     &kv::ResolutionModel::DocW, &kv::ResolutionModel::DocH})
      EXPECT_EQ((echoed.*get)(), (plain.*get)());
  }
}

}  // namespace
