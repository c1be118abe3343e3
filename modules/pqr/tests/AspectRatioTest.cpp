// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/AspectRatio.h"

#include <gtest/gtest.h>

#include "modules/pqr/core/ResolutionModel.h"
#include "modules/pqr/tests/RecordingObserver.h"

namespace {

using kv::Orientation;

// The text is cut, not rounded, and the comma counts as one of the four characters: 1.999 gives
// 1,99 and 12.5 fits whole as 12,5. A whole number has no comma, so 1000 survives but 123456 loses
// its last two digits.
TEST(RatioText, CutsTheCommaRenderingToFourCharacters) {
  struct Case {
    double ratio;
    const char* text;
  };
  const Case cases[] = {
      {4000.0 / 3000, "1,33"}, {1920.0 / 1080, "1,77"}, {1.5, "1,5"},    {1.25, "1,25"},
      {1, "1"},                {1366.0 / 768, "1,77"},  {1.999, "1,99"}, {12.5, "12,5"},
      {1000, "1000"},          {123456, "1234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    EXPECT_EQ(kv::RatioText(c.ratio), c.text);
  }
}

// The ratio is the longer side over the shorter, so 3000 x 4000 gives the same 1.333 as 4000 x
// 3000 and the orientation alone tells them apart.
TEST(DetectAspectRatio, GivesRatioOrientationTermsAndPreset) {
  struct Case {
    int width, height;
    double ratio;
    Orientation orientation;
    std::optional<int> preset;
    const char* firstTerm;
    const char* secondTerm;
  };
  // A preset is matched by the ratio's cut text, not by its value, so one trailing zero is enough
  // to miss: 4288 / 2848 is 1.5056 and reads 1,50, which is not the 1,5 of 3:2, and 1.001 reads
  // 1,00 rather than 1.
  const Case cases[] = {
      {4000, 3000, 4000.0 / 3000, Orientation::Landscape, 2, "4", "3"},
      {3000, 4000, 4000.0 / 3000, Orientation::Portrait, 2, "4", "3"},
      {1920, 1080, 1920.0 / 1080, Orientation::Landscape, 4, "16", "9"},
      {3000, 2000, 1.5, Orientation::Landscape, 3, "3", "2"},
      {1280, 1024, 1.25, Orientation::Landscape, 1, "5", "4"},
      {800, 800, 1, Orientation::Square, 0, "1", "1"},
      {1, 1, 1, Orientation::Square, 0, "1", "1"},
      // The cut truncates: 1.7786 still reads 1,77 and 1.254 reads 1,25.
      {1366, 768, 1366.0 / 768, Orientation::Landscape, 4, "16", "9"},
      {1000, 1254, 1.254, Orientation::Portrait, 1, "5", "4"},
      // Near misses select nothing and empty both terms.
      {1200, 1000, 1.2, Orientation::Landscape, std::nullopt, "", ""},
      {1440, 900, 1.6, Orientation::Landscape, std::nullopt, "", ""},
      {4288, 2848, 4288.0 / 2848, Orientation::Landscape, std::nullopt, "", ""},
      {1000, 1001, 1.001, Orientation::Portrait, std::nullopt, "", ""},
      {60000, 1, 60000, Orientation::Landscape, std::nullopt, "", ""},
      // No ratio for an empty side.
      {0, 3000, 0, Orientation::None, std::nullopt, "", ""},
      {4000, 0, 0, Orientation::None, std::nullopt, "", ""},
      {0, 0, 0, Orientation::None, std::nullopt, "", ""},
      {-4000, 3000, 0, Orientation::None, std::nullopt, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    kv::ResolutionModel model;
    model.DetectAspectRatio(c.width, c.height);
    EXPECT_DOUBLE_EQ(model.CalcAR(), c.ratio);
    EXPECT_EQ(model.GetOrientation(), c.orientation);
    EXPECT_EQ(model.Preset(), c.preset);
    EXPECT_EQ(model.FirstTerm(), c.firstTerm);
    EXPECT_EQ(model.SecondTerm(), c.secondTerm);
  }
}

// Comparing the whole log fixes the order of the reports as well as their content, and would catch
// an extra one about the pixel pair.
TEST(DetectAspectRatio, ReportsOrientationTermsAndPresetAndLeavesThePairAlone) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  model.DetectAspectRatio(4000, 3000);
  EXPECT_EQ(observer.log,
            (std::vector<std::string>{"orientation landscape", "terms 4:3", "preset 2"}));
  EXPECT_EQ(model.PixW(), 1);
  EXPECT_EQ(model.PixH(), 1);
}

TEST(ChoosePreset, SetsTheTermsOnlyAndLeavesTheCouplingAtThePicturesRatio) {
  RecordingObserver observer;
  kv::ResolutionModel model(&observer);
  model.ShowPicture(4000, 3000);
  // Drops whatever showing the picture reported, so that the next comparison holds the preset's
  // own reports alone.
  observer.log.clear();

  model.ChoosePreset("16:9");
  EXPECT_EQ(observer.log, (std::vector<std::string>{"terms 16:9", "preset 4"}));
  EXPECT_EQ(model.FirstTerm(), "16");
  EXPECT_EQ(model.SecondTerm(), "9");
  EXPECT_DOUBLE_EQ(model.CalcAR(), 4.0 / 3);
  EXPECT_EQ(model.GetOrientation(), Orientation::Landscape);
  EXPECT_EQ(model.PixW(), 4000);
  EXPECT_EQ(model.PixH(), 3000);

  // The new height follows the picture's 4:3, 2000 / (4 / 3) = 1500; had the chosen 16:9 taken
  // over the coupling, it would be 1125.
  model.SetPixW(2000);
  EXPECT_EQ(model.PixH(), 1500);
}

TEST(ChoosePreset, SplitsAnyTextAtItsFirstColon) {
  struct Case {
    const char* entry;
    const char* firstTerm;
    const char* secondTerm;
    std::optional<int> preset;
  };
  // Text without a colon goes whole into the first term and leaves the second empty. Further
  // colons stay in the second term, and a pair outside the presets, such as 21:9, keeps its terms
  // but gives no preset.
  const Case cases[] = {
      {"1:1", "1", "1", 0}, {"3:2", "3", "2", 3},           {"21:9", "21", "9", std::nullopt},
      {"7", "7", "", std::nullopt}, {"1:2:3", "1", "2:3", std::nullopt}, {"", "", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    kv::ResolutionModel model;
    model.ChoosePreset(c.entry);
    EXPECT_EQ(model.FirstTerm(), c.firstTerm);
    EXPECT_EQ(model.SecondTerm(), c.secondTerm);
    EXPECT_EQ(model.Preset(), c.preset);
  }
}

}  // namespace
