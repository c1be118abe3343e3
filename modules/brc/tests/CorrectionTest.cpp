// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "common/core/Error.h"
#include "modules/brc/tests/BitrateModelFixture.h"

namespace kv::test {
namespace {

using Lock = BitrateModel;

// The user moves one position while the computed one is stuck at a bound.
struct Move {
  Track track;
  int value;
};

void Apply(BitrateModel& model, Move move) {
  switch (move.track) {
    case Track::Video:
      model.VideoBitrate().SetPosition(move.value);
      break;
    case Track::Length:
      model.Length().SetPosition(move.value);
      break;
    case Track::FileSize:
      model.FileSize().SetPosition(move.value);
      break;
  }
}

struct Outcome {
  int video, length, size;
};

// Besides the positions, a correction must leave the lock the user chose, and
// a lock look that never flickered through the temporary lock.
void ExpectMoveEndsAt(ModelRig& rig, Move move, Outcome expected) {
  const int lock = rig.model.PrefsCalcLock();
  const int lookRedraws = rig.shown.lockShown;
  Apply(rig.model, move);
  EXPECT_EQ(rig.Video(), expected.video);
  EXPECT_EQ(rig.Length(), expected.length);
  EXPECT_EQ(rig.Size(), expected.size);
  EXPECT_EQ(rig.model.PrefsCalcLock(), lock);
  EXPECT_EQ(rig.shown.lockShown, lookRedraws);
}

TEST(BitrateCorrection, TheMovedQuantityIsComputedBackFromTheStuckOne) {
  struct Case {
    const char* name;
    BitrateSettings start;
    Move move;
    Outcome outcome;
  };
  const Case cases[] = {
      // 4096 MB at 1 Mbps would last 23831 s: the video goes back up to what 7200 s allow.
      {"video lowered, length stuck at its maximum",
       {.lockButton = Lock::kLockLength},
       {Track::Video, 10000},
       {41761, 7200, 4096}},
      {"video raised, size stuck at its maximum",
       {.length = 7200, .lockButton = Lock::kLockFileSize},
       {Track::Video, 99999},
       {53138, 7200, 5120}},
      // One second never fills a megabyte at 4.5 Mbps: every video move ends at 1 MB/s.
      {"video moved, size stuck at its minimum",
       {.length = 1, .lockButton = Lock::kLockFileSize},
       {Track::Video, 20000},
       {76250, 1, 1}},
      {"length shortened, video stuck at its maximum",
       {.lengthMax = 7200, .fileSize = 9216, .fileSizeMax = 9216, .lockButton = Lock::kLockVideo},
       {Track::Length, 60},
       {99999, 7106, 9216}},
      {"length stretched, video stuck at its minimum",
       {.fileSize = 100, .lockButton = Lock::kLockVideo},
       {Track::Length, 7200},
       {0, 2133, 100}},
      {"length stretched, size stuck at its maximum",
       {.fileSizeMax = 4096, .lockButton = Lock::kLockFileSize},
       {Track::Length, 7200},
       {45000, 6722, 4096}},
      {"length shortened, size stuck at its minimum",
       {.lockButton = Lock::kLockFileSize},
       {Track::Length, 1},
       {45000, 2, 1}},
      {"size raised, video stuck at its maximum",
       {.fileSizeMax = 5120, .lockButton = Lock::kLockVideo},
       {Track::FileSize, 5120},
       {99999, 3600, 4668}},
      {"size lowered, video stuck at its minimum",
       {.lockButton = Lock::kLockVideo},
       {Track::FileSize, 1},
       {0, 3600, 168}},
      // The largest size that 7200 s allow at 4.5 Mbps plus the audio.
      {"size raised, length stuck at its maximum",
       {.lockButton = Lock::kLockLength},
       {Track::FileSize, 5120},
       {45000, 7200, 4387}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelRig rig;
    rig.StartUp(c.start);
    ExpectMoveEndsAt(rig, c.move, c.outcome);
  }
}

TEST(BitrateCorrection, TheLengthAtItsMinimumIsNotCorrected) {
  // 1 MB at 4.5 Mbps lasts 1.64 s, which rounds to 2; raising the video makes
  // it round to 1, the minimum, and the video stays where the user put it.
  ModelRig rig;
  rig.StartUp({.fileSize = 1, .lockButton = Lock::kLockLength});
  ASSERT_EQ(rig.Length(), 2);
  rig.model.VideoBitrate().SetPosition(90000);
  EXPECT_EQ(rig.Length(), 1);
  EXPECT_EQ(rig.Video(), 90000);
}

TEST_F(BitrateModelTest, ShorteningTheLengthBelowWhatTheVideoRangeAllowsComesBack) {
  StartUp({.lengthMax = 7200, .fileSize = 9216, .fileSizeMax = 9216, .lockButton = Lock::kLockVideo});
  model.Length().SetPosition(60);
  EXPECT_EQ(Video(), 99999);
  EXPECT_EQ(shown.videoText, "9.9999");
  EXPECT_EQ(Length(), 7106);
  EXPECT_EQ(shown.length.timeOfDaySeconds, 1 * 3600 + 58 * 60 + 26);
  EXPECT_NEAR(model.CalcLength(), 7106.38, 0.01);  // the unrounded length the video allows
}

// A correction inside a correction that ends by itself runs to its end: here
// the size computed back from the stuck video truncates to its minimum, and
// the video computed from that minimum comes back off its bound.
TEST_F(BitrateModelTest, ACorrectionNestedInAnotherRunsWhenTheChainEnds) {
  StartUp({.length = 1, .fileSize = 1, .lockButton = Lock::kLockVideo});
  ASSERT_EQ(shown.videoText, "7.6250");
  model.FileSize().SetPosition(100);
  EXPECT_EQ(Size(), 1);
  EXPECT_EQ(Video(), 76250);
  EXPECT_EQ(shown.videoText, "7.6250");
  EXPECT_EQ(shown.fileSize, 1);
  EXPECT_EQ(model.PrefsCalcLock(), Lock::kLockVideo);
  // The display agrees with what a fresh recalculation from the same positions gives.
  const double video = model.CalcBRV();
  model.RecalcLocked();
  EXPECT_DOUBLE_EQ(model.CalcBRV(), video);
}

// Both quantities stuck at their bounds: each would be computed from the other
// without end. The chain must stop with both positions left at their bounds.
TEST(BitrateCorrection, AChainBetweenTwoStuckQuantitiesEnds) {
  struct Case {
    const char* name;
    BitrateSettings start;
    std::function<void(BitrateModel&)> prepare;
    Move move;
    Outcome outcome;
  };
  const Case cases[] = {
      // No audio and 0.001 Mbps: the length computed from any size sticks at its
      // maximum, and the size computed back from that truncates below 1 MB.
      {"size raised, muted, length at its maximum, size at its minimum",
       {.audioStreams = 0},
       [](BitrateModel& m) {
         m.VideoBitrate().SetPosition(10);
         PressLock(m, Lock::kLockLength);
       },
       {Track::FileSize, 5000},
       {10, 7200, 1}},
      // 9216 MB do not fit into one hour even at the top of the video range.
      {"length shortened, video and length at their maximum",
       {.videoMax = 2, .lengthMax = 3600, .fileSize = 9216, .fileSizeMax = 9216},
       [](BitrateModel& m) { PressLock(m, Lock::kLockVideo); },
       {Track::Length, 1800},
       {90000, 3600, 9216}},
      // Nine hours of the audio alone need more than 1024 MB.
      {"video raised, size at its maximum, video at its minimum",
       {.length = 32400, .lengthMax = 32400, .fileSizeMax = 1024},
       [](BitrateModel& m) { PressLock(m, Lock::kLockFileSize); },
       {Track::Video, 50000},
       {0, 32400, 1024}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelRig rig;
    rig.StartUp(c.start);
    c.prepare(rig.model);
    const int lengthShown = rig.shown.lengthShown;
    ExpectMoveEndsAt(rig, c.move, c.outcome);
    // Ended by noticing the repetition, not by running down a long chain.
    EXPECT_LE(rig.shown.lengthShown - lengthShown, 8);
  }
}

TEST(BitrateCorrection, AnErrorInsideACorrectionLeavesTheUsersLock) {
  // Lock 3 with no bitrate computes a size of 0 bits; under lock 1 the video
  // then sits at its minimum, so moving the length computes the length back
  // from a size and a bitrate of 0.
  ModelRig rig;
  rig.StartUp({.audioStreams = 0});
  rig.model.VideoBitrate().SetPosition(0);
  PressLock(rig.model, Lock::kLockFileSize);
  PressLock(rig.model, Lock::kLockVideo);
  ASSERT_EQ(rig.Video(), 0);
  EXPECT_THROW(
      {
        try {
          rig.model.Length().SetPosition(100);
        } catch (const Error& e) {
          EXPECT_STREQ(e.what(), "Invalid floating point operation");
          throw;
        }
      },
      Error);
  EXPECT_EQ(rig.model.PrefsCalcLock(), Lock::kLockVideo);
}

}  // namespace
}  // namespace kv::test
