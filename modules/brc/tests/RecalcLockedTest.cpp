// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/core/Error.h"
#include "modules/brc/tests/BitrateModelFixture.h"

namespace kv::test {
namespace {

using Lock = BitrateModel;

// One stream of 384 Kbps MPEG audio throughout: CalcBRA = 393 216.
TEST_F(BitrateModelTest, Lock1ComputesTheVideoBitrateFromSizeAndLength) {
  StartUp({.lockButton = Lock::kLockVideo});
  EXPECT_DOUBLE_EQ(model.CalcBRA(), 393216);
  EXPECT_DOUBLE_EQ(model.CalcBR(), 34359738368.0 / 3600);
  EXPECT_NEAR(model.CalcBR(), 9544371.77, 0.01);
  EXPECT_NEAR(model.CalcBRV(), 9151155.77, 0.01);
  EXPECT_EQ(Video(), 87272);
  EXPECT_EQ(shown.videoText, "8.7272");
  EXPECT_EQ(shown.tracks[Track::Video].position, 87272);
}

TEST_F(BitrateModelTest, Lock3ComputesTheFileSizeTruncatedToWholeMegabytes) {
  StartUp({.lockButton = Lock::kLockFileSize});
  EXPECT_DOUBLE_EQ(model.CalcBR(), 5111808);
  EXPECT_DOUBLE_EQ(model.CalcSize(), 18402508800.0);  // 2193.75 MB
  EXPECT_EQ(Size(), 2193);
  EXPECT_EQ(shown.fileSize, 2193);
}

TEST_F(BitrateModelTest, Lock2ComputesTheLengthRoundedToWholeSeconds) {
  StartUp({.lockButton = Lock::kLockLength});
  EXPECT_NEAR(model.CalcLength(), 6721.64, 0.01);
  EXPECT_EQ(Length(), 6722);
  EXPECT_EQ(shown.length.timeOfDaySeconds, 1 * 3600 + 52 * 60 + 2);
  EXPECT_EQ(shown.length.seconds, "6722");
  EXPECT_EQ(shown.length.secondsWord, " seconds.");
  EXPECT_EQ(shown.length.frames, "168050");
}

TEST_F(BitrateModelTest, Lock2RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    double sizeBits;
    int length;
  };
  const Case cases[] = {{5, 2}, {7, 4}, {5.2, 3}, {4.8, 2}, {-4, 1}, {1e300, 36000}};
  model.SetPrefsVideoMax(1);  // a video range from 0, so that 2 bits per second stand
  model.SetPrefsCalcLock(Lock::kLockLength);
  model.SetCalcBRA(0);
  model.SetCalcBRV(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sizeBits);
    model.SetCalcSize(c.sizeBits);
    EXPECT_EQ(Length(), c.length);
    EXPECT_DOUBLE_EQ(model.CalcLength(), c.sizeBits / 2);  // unclamped, unrounded
  }
}

TEST(BitrateModelNoLock, APositionChangesOnlyItsOwnQuantity) {
  struct Case {
    const char* name;
    std::function<void(BitrateModel&)> move;
    int video, length, size;
  };
  const Case cases[] = {
      {"video", [](BitrateModel& m) { m.VideoBitrate().SetPosition(20000); }, 20000, 3600, 4096},
      {"length", [](BitrateModel& m) { m.Length().SetPosition(60); }, 45000, 60, 4096},
      {"size", [](BitrateModel& m) { m.FileSize().SetPosition(700); }, 45000, 3600, 700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelRig rig;
    rig.StartUp();
    c.move(rig.model);
    EXPECT_EQ(rig.Video(), c.video);
    EXPECT_EQ(rig.Length(), c.length);
    EXPECT_EQ(rig.Size(), c.size);
    EXPECT_DOUBLE_EQ(rig.model.CalcBRV(), kMega * (c.video / 10000.0));
    EXPECT_DOUBLE_EQ(rig.model.CalcLength(), c.length);
    EXPECT_DOUBLE_EQ(rig.model.CalcSize(), c.size * kMegabyteBits);
  }
}

TEST_F(BitrateModelTest, SettingTheTotalBitrateOnlyStoresIt) {
  StartUp({.lockButton = Lock::kLockVideo});
  model.SetCalcBR(1);
  EXPECT_DOUBLE_EQ(model.CalcBR(), 1);
  EXPECT_EQ(Video(), 87272);
  model.SetCalcLength(7200);  // any other value recalculates
  EXPECT_EQ(Video(), 41761);
}

TEST_F(BitrateModelTest, ALockOutsideOneToThreeOnlyTotalsTheBitrate) {
  StartUp({.lockButton = 7});
  EXPECT_DOUBLE_EQ(model.CalcBR(), 393216 + 4.5 * kMega);
  EXPECT_EQ(Video(), 45000);
  EXPECT_EQ(Length(), 3600);
  EXPECT_EQ(Size(), 4096);
}

TEST_F(BitrateModelTest, ASizeComputedUnderLock3GivesBackTheVideoBitrateUnderLock1) {
  StartUp({.videoBitrate = 45678, .lockButton = Lock::kLockFileSize});
  EXPECT_EQ(Size(), 2224);
  PressLock(model, Lock::kLockVideo);
  EXPECT_NEAR(Video(), 45678, 1);  // up to the truncation to 1/10000 Mbps
}

TEST_F(BitrateModelTest, ComputedPositionsFollowEveryChangeOfTheOtherQuantities) {
  StartUp({.lockButton = Lock::kLockFileSize});
  model.VideoBitrate().SetPosition(30000);
  EXPECT_EQ(Size(), 1518);
  model.Length().SetPosition(1800);
  EXPECT_EQ(Size(), 759);
  model.SetAudioStreams(0);
  EXPECT_EQ(Size(), 675);
}

// Muting the audio and moving the video to 0 leaves no bitrate at all.
void StartSilent(ModelRig& rig) {
  rig.StartUp({.audioStreams = 0});
  rig.model.VideoBitrate().SetPosition(0);
}

TEST_F(BitrateModelTest, NoBitrateGivesALengthOfZeroAtTheMinimumPosition) {
  StartSilent(*this);
  PressLock(model, Lock::kLockLength);
  EXPECT_DOUBLE_EQ(model.CalcLength(), 0);
  EXPECT_EQ(Length(), 1);
}

TEST(BitrateModelFailure, DivisionsThatFailReportTheirError) {
  struct Case {
    const char* name;
    std::vector<int> locksBefore;  // buttons clicked before the failing one
    int failingLock;
    const char* message;
  };
  const Case cases[] = {
      {"video from a length of 0", {Lock::kLockLength}, Lock::kLockVideo,
       "Floating point division by zero"},
      {"length from a size and a bitrate of 0", {Lock::kLockFileSize}, Lock::kLockLength,
       "Invalid floating point operation"},
      {"video from a size and a length of 0", {Lock::kLockLength, Lock::kLockFileSize},
       Lock::kLockVideo, "Invalid floating point operation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelRig rig;
    StartSilent(rig);
    for (int lock : c.locksBefore) PressLock(rig.model, lock);
    const double brv = rig.model.CalcBRV();
    try {
      PressLock(rig.model, c.failingLock);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(rig.model.PrefsCalcLock(), c.failingLock);
    EXPECT_DOUBLE_EQ(rig.model.CalcBRV(), brv);  // stopped before anything was computed
  }
}

}  // namespace
}  // namespace kv::test
