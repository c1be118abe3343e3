// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "modules/brc/tests/BitrateModelFixture.h"

namespace kv::test {
namespace {

using Lock = BitrateModel;

// The user's steps, each the reaction the panel runs for it.
void ChooseStreams(BitrateModel& m, int streams) { m.SetAudioStreams(streams); }
void ChoosePcm(BitrateModel& m) { m.SetAudioFormat(AudioFormat::PCM); }
void StepVideo(BitrateModel& m, int step) { m.VideoBitrate().SetPosition(m.VideoBitrate().Position() + step); }
void StepLength(BitrateModel& m, int step) { m.Length().SetPosition(m.Length().Position() + step); }
std::function<void(BitrateModel&)> Streams(int streams) {
  return [streams](BitrateModel& m) { ChooseStreams(m, streams); };
}
std::function<void(BitrateModel&)> LockClick(int button) {
  return [button](BitrateModel& m) { PressLock(m, button); };
}

// A value computed beyond its range is kept as the model value but its
// position shows the bound; a quantity computed afterwards must come from the
// value shown, not from the hidden one.
TEST(BitrateVideoInForce, ALockedQuantityComesFromTheValueShown) {
  struct Case {
    const char* what;
    BitrateSettings start;
    std::vector<std::function<void(BitrateModel&)>> steps;
    int video, length, size;
    const char* videoText;
  };
  const Case cases[] = {
      // 9 PCM streams alone overfill 5120 MB in an hour: as a start does, the
      // choice pulls the video to 0 (the bitrate the size allows is negative)
      // and brings the length back to the 3034 s that 5120 MB of that audio
      // last. Each step on the length then computes the size from 0 Mbps and
      // the audio.
      {"size locked, 9 PCM streams, video one step down, length ten pages down",
       {.lockButton = Lock::kLockFileSize},
       {[](BitrateModel& m) { ChooseStreams(m, 9); }, ChoosePcm, [](BitrateModel& m) { StepVideo(m, -100); },
        [](BitrateModel& m) {
          for (int page = 0; page < 10; ++page) StepLength(m, -60);
        }},
       0,
       2434,
       4107,
       "0.0000"},
      {"the same, then the length set to 50 minutes",
       {.lockButton = Lock::kLockFileSize},
       {[](BitrateModel& m) { ChooseStreams(m, 9); }, ChoosePcm, [](BitrateModel& m) { StepVideo(m, -100); },
        [](BitrateModel& m) { m.LengthFromTimeOfDay(3000 * 1000); }},
       0,
       3000,
       5062,
       "0.0000"},
      // 100 MB in an hour leave no room for the video beside the audio: as a
      // start does, each choice computes the length back from the 0.0000
      // the video shows, and the video then from that length.
      {"video computed below 0, 9 PCM streams, then the length locked",
       {.fileSize = 100, .lockButton = Lock::kLockVideo},
       {[](BitrateModel& m) { ChooseStreams(m, 9); }, ChoosePcm,
        [](BitrateModel& m) { PressLock(m, Lock::kLockLength); }},
       593,
       59,
       100,
       "0.0593"},
      {"the same, then muted and one stream again",
       {.fileSize = 100, .lockButton = Lock::kLockVideo},
       {[](BitrateModel& m) { ChooseStreams(m, 9); }, ChoosePcm,
        [](BitrateModel& m) { PressLock(m, Lock::kLockLength); }, [](BitrateModel& m) { ChooseStreams(m, 0); },
        [](BitrateModel& m) { ChooseStreams(m, 1); }},
       1111,
       497,
       100,
       "0.1111"},
      // Not negative, yet below the 1.5000 Mbps that the narrow range starts at.
      {"narrow video range, video computed below its minimum, then the size locked",
       {.videoMax = 2, .fileSize = 500},
       {[](BitrateModel& m) { PressLock(m, Lock::kLockVideo); },
        [](BitrateModel& m) { PressLock(m, Lock::kLockFileSize); }},
       15000,
       3600,
       843,
       "1.5000"},
      // 2048 MB in an hour leave 1.1761 Mbps beside 9 MPEG streams, under the
      // narrow range's 1.5000: as a start does, the choice computes the
      // length back to the 3361 s that 2048 MB hold at 1.5000 Mbps, and the
      // wide range then moves nothing.
      {"narrow range, video computed below it, size locked, then the wide range",
       {.videoMax = 2, .fileSize = 2048, .lockButton = Lock::kLockVideo},
       {Streams(9), LockClick(Lock::kLockFileSize), [](BitrateModel& m) { m.SetPrefsVideoMax(1); }},
       15000,
       3361,
       2048,
       "1.5000"},
      {"the same, then the length set to 50 minutes",
       {.videoMax = 2, .fileSize = 2048, .lockButton = Lock::kLockVideo},
       {Streams(9), LockClick(Lock::kLockFileSize), [](BitrateModel& m) { m.SetPrefsVideoMax(1); },
        [](BitrateModel& m) { m.LengthFromTimeOfDay(3000 * 1000); }},
       15000,
       3000,
       1828,
       "1.5000"},
      // 9216 MB in two hours are 10.24 Mbps, above the 9.9999 the slider ends
      // at: muting computes the size back from 9.9999 Mbps, and from that
      // size the video, as a start does.
      {"video computed above its maximum, size locked, length one page down",
       {.length = 7200, .fileSize = 9216, .fileSizeMax = 9999, .lockButton = Lock::kLockVideo},
       {Streams(9), Streams(0), LockClick(Lock::kLockFileSize), [](BitrateModel& m) { StepLength(m, -60); }},
       99988,
       7140,
       8924,
       "9.9988"},
      // Muted, 4096 MB at 4.5 Mbps last 2:01:22, past the two hours'
      // maximum: the video comes back to the 4.5511 Mbps of 4096 MB in two hours.
      {"length computed past its maximum, then the size locked",
       {.lockButton = Lock::kLockNone},
       {LockClick(Lock::kLockLength), Streams(0), LockClick(Lock::kLockFileSize)},
       45511,
       7200,
       4096,
       "4.5511"},
      // Two hours of 4.5 Mbps beside 9 PCM streams are 16,200 MB, past the
      // 5120 MB maximum: no video is left, and the 3034 s that 5120 MB hold
      // of the audio alone make 5119 MB. One PCM stream then takes 5119 MB
      // past two hours, and the video comes back to the 4.1877 Mbps that two
      // hours leave for it.
      {"size computed past its maximum, then the length locked and one stream chosen",
       {.length = 7200, .lockButton = Lock::kLockFileSize},
       {Streams(9), ChoosePcm, LockClick(Lock::kLockLength), Streams(1)},
       41877,
       7200,
       5119,
       "4.1877"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelRig rig;
    rig.StartUp(c.start);
    for (const auto& step : c.steps) step(rig.model);
    EXPECT_EQ(rig.Video(), c.video);
    EXPECT_EQ(rig.Length(), c.length);
    EXPECT_EQ(rig.Size(), c.size);
    EXPECT_EQ(rig.shown.videoText, c.videoText);
  }
}

// The video bitrate computed below the minimum stays the model value.
TEST_F(BitrateModelTest, TheComputedVideoBitrateKeepsItsUnclampedValue) {
  StartUp({.fileSize = 100});
  PressLock(model, Lock::kLockVideo);
  const double computed = 100 * kMegabyteBits / 3600 - 384 * 1024.0;
  ASSERT_LT(computed, 0);
  EXPECT_DOUBLE_EQ(model.CalcBRV(), computed);
  PressLock(model, Lock::kLockLength);
  EXPECT_DOUBLE_EQ(model.CalcBRV(), computed);
  EXPECT_DOUBLE_EQ(model.CalcBR(), 384 * 1024.0);  // the audio and the 0 Mbps shown
  EXPECT_EQ(Length(), 2133);
}

}  // namespace
}  // namespace kv::test
