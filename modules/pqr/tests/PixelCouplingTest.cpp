// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "modules/pqr/core/ResolutionModel.h"
#include "modules/pqr/tests/RecordingObserver.h"

namespace {

using kv::Orientation;

// The side a case sets once its picture is shown. With None the value is ignored and the case
// checks what ShowPicture alone leaves behind.
enum class Move { None, Width, Height };

struct CouplingCase {
  const char* name;
  int pictureW, pictureH;
  Move move;
  int value;
  int expectedW, expectedH;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CouplingCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const CouplingCase& c, std::ostream* os) { *os << c.name; }

class PixelCoupling : public testing::TestWithParam<CouplingCase> {};

// Setting one side runs the rule for the other, which may in turn move the first, until the pair
// no longer changes. The expected sizes are therefore where the chain rests, which need not be the
// value that was set.
TEST_P(PixelCoupling, SettlesWhereTheRulesStop) {
  const CouplingCase& c = GetParam();
  kv::ResolutionModel model;
  model.ClearPicture();
  model.ShowPicture(c.pictureW, c.pictureH);
  if (c.move == Move::Width) model.SetPixW(c.value);
  if (c.move == Move::Height) model.SetPixH(c.value);
  EXPECT_EQ(model.PixW(), c.expectedW);
  EXPECT_EQ(model.PixH(), c.expectedH);
}

// Each result comes from clamping to 1..6000, applying the ratio, rounding and repeating.
// HeightZero: 0 becomes 1, 1 * 1.778 gives width 2, and 2 / 1.778 = 1.125 gives height 1 again.
// LandscapeHeightAtLimit: 5000 * 4/3 = 6667 is cut to 6000, which pulls the height back to 4500.
// HeightFloor: 30 / 60 = 0.5 rounds to 0 and is raised to 1, which then asks for a width of 60.
const CouplingCase kCouplingCases[] = {
    {"Shown4x3", 4000, 3000, Move::None, 0, 4000, 3000},
    {"Shown3x4", 3000, 4000, Move::None, 0, 3000, 4000},
    {"Shown16x9", 1920, 1080, Move::None, 0, 1920, 1080},
    {"ShownOdd", 1254, 1000, Move::None, 0, 1254, 1000},
    // 1921 / 1.777 = 1080.56 -> 1081; 1081 * 1.777 = 1921.78 -> 1922; 1922 gives 1081 again.
    {"WidthTheHeightCannotReproduce", 1920, 1080, Move::Width, 1921, 1922, 1081},
    // 667 / (2/3) lies just above 1000.5 in extended precision, so the width stays.
    {"ExtendedPrecisionQuotient", 3000, 2000, Move::Width, 1001, 1001, 667},
    // 2:1 makes exact halves: 1001 / 2 = 500.5 -> 500, 1003 / 2 = 501.5 -> 502.
    {"HalfToEvenBelow", 2000, 1000, Move::Width, 1001, 1000, 500},
    {"HalfToEvenAbove", 2000, 1000, Move::Width, 1003, 1004, 502},
    {"LandscapeHeight", 4000, 3000, Move::Height, 1500, 2000, 1500},
    {"PortraitWidth", 3000, 4000, Move::Width, 1500, 1500, 2000},
    // Pictures beyond the limit are scaled to it.
    {"Large4x3", 8000, 6000, Move::None, 0, 6000, 4500},
    {"Large3x4", 6000, 8000, Move::None, 0, 4500, 6000},
    {"LargeSquare", 9000, 9000, Move::None, 0, 6000, 6000},
    {"LargeWide", 60000, 1000, Move::None, 0, 6000, 100},
    // A side pushed to the limit keeps the ratio.
    {"LandscapeHeightAtLimit", 4000, 3000, Move::Height, 5000, 6000, 4500},
    {"PortraitWidthAtLimit", 3000, 4000, Move::Width, 5000, 4500, 6000},
    {"SquareAtLimit", 800, 800, Move::Width, 6000, 6000, 6000},
    // Values outside the slider range are clamped first.
    {"WidthAboveRange", 4000, 3000, Move::Width, 9999, 6000, 4500},
    {"WidthBelowRange", 4000, 3000, Move::Width, -5, 1, 1},
    {"HeightZero", 1920, 1080, Move::Height, 0, 2, 1},
    // A very wide picture: the height cannot go below 1.
    {"HeightFloor", 60000, 1000, Move::Width, 30, 60, 1},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, PixelCoupling, testing::ValuesIn(kCouplingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The observer is declared before the model because members are built in order and the model is
// given its address. The reverse order would also destroy the observer while the model still
// points to it.
class PixelCouplingReports : public testing::Test {
 protected:
  RecordingObserver observer;
  kv::ResolutionModel model{&observer};
};

// The last rule computes 1081 from 1922. The height already holds that, so no fourth line is
// logged.
TEST_F(PixelCouplingReports, EachSideIsReportedBeforeItsRuleRuns) {
  model.ShowPicture(1920, 1080);
  observer.log.clear();
  model.SetPixW(1921);
  EXPECT_EQ(observer.log, (std::vector<std::string>{"W 1921", "H 1081", "W 1922"}));

  // Only the middle call reports anything. 1922 is the width already held, 9000 is clamped to 6000
  // with 6000 / 1.778 = 3375 as its height, and the final 6000 changes nothing.
  observer.log.clear();
  model.SetPixW(1922);
  model.SetPixW(9000);
  model.SetPixW(6000);
  EXPECT_EQ(observer.log, (std::vector<std::string>{"W 6000", "H 3375"}));
}

// The whole log is compared, so an extra, missing or reordered report fails the test. After "H
// 6000" the width is already at its limit and is not reported again, yet the height still returns
// to 4500.
TEST_F(PixelCouplingReports, ShowingAPictureClearsThenCouplesThenSetsTheOriginals) {
  model.ShowPicture(4000, 3000);
  model.SetPixW(2000);
  observer.log.clear();

  model.ClearPicture();
  model.ShowPicture(8000, 6000);
  EXPECT_EQ(observer.log, (std::vector<std::string>{
                              "orientation none", "terms 1:1", "W 1", "H 1",
                              "orientation landscape", "terms 4:3", "preset 2",
                              "W 6000", "H 4500",
                              // the height asked for is over the limit and is pulled back
                              "H 6000", "H 4500", "original 8000 6000"}));
  // The original size is kept unclamped, although the coupled pair stops at 6000 x 4500.
  EXPECT_EQ(model.CalcPWO(), 8000);
  EXPECT_EQ(model.CalcPHO(), 6000);
}

// The panel's sliders hand every value the model writes straight back.
class EchoingObserver : public RecordingObserver {
 public:
  // Filled in after construction, since the model's constructor already needs the observer. It
  // must be set before the model first reports a pixel change, because both overrides use it
  // unchecked.
  kv::ResolutionModel* model = nullptr;
  void PixWChanged(int width) override {
    RecordingObserver::PixWChanged(width);
    // This call re-enters the model while its own change is still in progress. The value is logged
    // first, so the log keeps the order in which the reports arrived.
    model->SetPixW(width);
  }
  void PixHChanged(int height) override {
    RecordingObserver::PixHChanged(height);
    model->SetPixH(height);
  }
};

// 5000 * 4/3 = 6667 is clamped to a width of 6000, and 6000 / (4/3) gives the height 4500. Handing
// each value back adds no line, because the model already holds it; if it did not store a side
// before reporting it, the echo would recurse.
TEST(PixelCouplingEcho, AValueHandedBackEndsTheChain) {
  EchoingObserver observer;
  kv::ResolutionModel model(&observer);
  observer.model = &model;
  model.ShowPicture(4000, 3000);
  observer.log.clear();
  model.SetPixH(5000);
  EXPECT_EQ(observer.log, (std::vector<std::string>{"H 5000", "W 6000", "H 4500"}));
  EXPECT_EQ(model.PixW(), 6000);
  EXPECT_EQ(model.PixH(), 4500);
}

TEST(PixelCouplingOrientation, APickedOrientationChangesTheNextRule) {
  kv::ResolutionModel model;
  model.ShowPicture(4000, 3000);
  model.SetOrientation(Orientation::Square);
  EXPECT_EQ(model.PixH(), 3000);  // nothing runs until a side changes
  // Square copies the side that was set and leaves the 4:3 ratio unused.
  model.SetPixW(2000);
  EXPECT_EQ(model.PixH(), 2000);

  // Portrait for a landscape picture turns the ratio round.
  model.SetOrientation(Orientation::Portrait);
  // The ratio stays 4:3 but now applies to the height: 1500 * 4/3 = 2000, and 2000 / (4/3) leads
  // back to 1500.
  model.SetPixW(1500);
  EXPECT_EQ(model.PixW(), 1500);
  EXPECT_EQ(model.PixH(), 2000);
}

TEST(PixelCouplingOrientation, NoneDividesBothSidesByTheRatio) {
  // Clearing the display keeps the last ratio: both rules then divide by it
  // and the pair shrinks to 1 x 1, where it is meant to go.
  kv::ResolutionModel model;
  model.ShowPicture(4000, 3000);
  model.ClearPicture();
  EXPECT_EQ(model.PixW(), 1);
  EXPECT_EQ(model.PixH(), 1);

  model.SetPixH(3);  // 3 / (4/3) = 2.25 -> 2; 2 / (4/3) = 1.5 -> 2 ...
  // The height's 1.5 rounds to the even 2, and the width computed from it is 2 again. The chain
  // therefore rests at 2 x 2 and does not reach 1 x 1.
  EXPECT_EQ(model.PixW(), 2);
  EXPECT_EQ(model.PixH(), 2);
}

TEST(PixelCouplingOrientation, ALongShrinkingChainEnds) {
  // A ratio just above 1 without orientation walks the pair down one pixel
  // per step from the limit; the chain must end, not exhaust the stack.
  kv::ResolutionModel model;
  // This sets a ratio without showing a picture. Dividing x by 6000/5999 takes off about x / 6000
  // pixels, which rounds to a whole pixel until x is near 3000, so the chain runs for some three
  // thousand steps.
  model.DetectAspectRatio(6000, 5999);
  model.SetOrientation(Orientation::None);
  model.SetPixW(6000);
  const double ratio = model.CalcAR();
  EXPECT_LT(model.PixW(), 6000);
  // The resting size is not spelled out. Instead each side must be the rounded quotient of the
  // other, which is the condition for the chain to stop. nearbyint rounds halves to even in the
  // default rounding mode.
  EXPECT_EQ(model.PixH(), static_cast<int>(std::nearbyint(model.PixW() / ratio)));
  EXPECT_EQ(model.PixW(), static_cast<int>(std::nearbyint(model.PixH() / ratio)));
}

class BeforeTheFirstPicture : public testing::Test {
 protected:
  RecordingObserver observer;
  kv::ResolutionModel model{&observer};
};

TEST_F(BeforeTheFirstPicture, APixelChangeLeavesThePartnerAlone) {
  model.SetPixW(500);
  model.SetPixH(300);
  EXPECT_EQ(observer.log, (std::vector<std::string>{"W 500", "H 300"}));
  EXPECT_EQ(model.PixW(), 500);
  EXPECT_EQ(model.PixH(), 300);

  // An orientation picked by hand has no ratio either; square needs none.
  model.SetOrientation(Orientation::Landscape);
  // With no ratio known, landscape and portrait have nothing to compute a partner from, so each
  // side moves alone.
  model.SetPixW(6000);
  EXPECT_EQ(model.PixH(), 300);
  model.SetOrientation(Orientation::Portrait);
  model.SetPixH(6000);
  EXPECT_EQ(model.PixW(), 6000);
  model.SetOrientation(Orientation::Square);
  model.SetPixW(700);
  EXPECT_EQ(model.PixH(), 700);
}

// Values set by hand before any picture must not linger: the new ratio couples the pair at once,
// and 2000 / (4/3) gives 1500.
TEST_F(BeforeTheFirstPicture, TheFirstPictureIsCoupledNormally) {
  model.SetPixW(500);
  model.ClearPicture();
  model.ShowPicture(4000, 3000);
  EXPECT_EQ(model.PixW(), 4000);
  EXPECT_EQ(model.PixH(), 3000);
  model.SetPixW(2000);
  EXPECT_EQ(model.PixH(), 1500);
}

// An empty side makes the ratio 0, and the 4:3 of the earlier picture must not survive; otherwise
// the width 200 would pull the height to 150. The slider width is raised to 1 while the original
// width stays 0.
TEST_F(BeforeTheFirstPicture, APictureWithAnEmptySideUncouplesThePair) {
  model.ShowPicture(4000, 3000);
  model.ClearPicture();
  model.ShowPicture(0, 3000);
  EXPECT_EQ(model.CalcAR(), 0);
  EXPECT_EQ(model.GetOrientation(), Orientation::None);
  EXPECT_EQ(model.Preset(), std::nullopt);
  EXPECT_EQ(model.PixW(), 1);
  EXPECT_EQ(model.PixH(), 3000);
  model.SetPixW(200);
  EXPECT_EQ(model.PixH(), 3000);
  EXPECT_EQ(model.CalcPWO(), 0);
  EXPECT_EQ(model.CalcPHO(), 3000);

  model.ClearPicture();
  model.ShowPicture(3000, 2000);
  EXPECT_EQ(model.PixW(), 3000);
  EXPECT_EQ(model.PixH(), 2000);
}

// The height of 900 first brings the width to 900 * 4/3 = 1200. Resetting then restores 4000, and
// the coupling rule yields the height 3000.
TEST(ResetPixels, PutsTheWidthBackAndTheHeightFollows) {
  kv::ResolutionModel model;
  model.ShowPicture(4000, 3000);
  model.SetPixH(900);
  ASSERT_EQ(model.PixW(), 1200);
  model.ResetPixels();
  EXPECT_EQ(model.PixW(), 4000);
  EXPECT_EQ(model.PixH(), 3000);
  EXPECT_EQ(model.CalcPW(), 4000);
  EXPECT_EQ(model.CalcPH(), 3000);
}

// The picture width is still 0 and is clamped to 1. Without a ratio the height does not follow and
// keeps its 600.
TEST(ResetPixels, BeforeAnyPictureSetsTheMinimumWidth) {
  kv::ResolutionModel model;
  model.SetPixW(800);
  model.SetPixH(600);
  model.ResetPixels();
  EXPECT_EQ(model.PixW(), 1);
  EXPECT_EQ(model.PixH(), 600);
  EXPECT_EQ(model.CalcPW(), 0);
  EXPECT_EQ(model.CalcPH(), 0);
}

// Resetting starts from the true width of 8000, which is clamped to 6000 as when the picture was
// first shown. CalcPW still returns the unclamped width.
TEST(ResetPixels, ALargePictureReturnsToTheLimit) {
  kv::ResolutionModel model;
  model.ShowPicture(8000, 6000);
  model.SetPixW(100);
  model.ResetPixels();
  EXPECT_EQ(model.PixW(), 6000);
  EXPECT_EQ(model.PixH(), 4500);
  EXPECT_EQ(model.CalcPW(), 8000);
}

}  // namespace
