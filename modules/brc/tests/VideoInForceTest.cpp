// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "modules/brc/tests/BitrateModelFixture.h"

namespace kv::test {
namespace {

using Lock = BitrateModel;

// The user's steps, each the reaction the panel runs for it.
void ChooseStreams(BitrateModel& m, int streams) {
  m.SetAudioStreams(streams);
  m.cbAudioStreamsChange();
}
void ChoosePcm(BitrateModel& m) {
  m.SetAudioFormat(AudioFormat::PCM);
  m.cbAudioFormatChange();
}
void StepVideo(BitrateModel& m, int step) {
  m.tbVideoBitrate().SetPosition(m.tbVideoBitrate().Position() + step);
}
void StepLength(BitrateModel& m, int step) {
  m.tbLength().SetPosition(m.tbLength().Position() + step);
}

// A video bitrate computed below the video minimum is kept as the model value
// but the slider shows the minimum; a length or size computed afterwards must
// come from the bitrate shown, not from the hidden one.
TEST(BitrateVideoInForce, ALockedQuantityComesFromTheVideoBitrateShown) {
  struct Case {
    const char* what;
    StartSettings start;
    std::vector<std::function<void(BitrateModel&)>> steps;
    int video, length, size;
  };
  const Case cases[] = {
      // 9 PCM streams alone overfill 5120 MB in an hour: one step down on the
      // video pulls it to 0 (the bitrate the size allows is negative). Each
      // step on the length then computes the size from 0 Mbps and the audio;
      // the first one, the size still stuck at its maximum, brings the length
      // back to what 5120 MB of that audio last.
      {"size locked, 9 PCM streams, video one step down, length ten pages down",
       {.lock = Lock::kLockFileSize},
       {[](BitrateModel& m) { ChooseStreams(m, 9); }, ChoosePcm,
        [](BitrateModel& m) { StepVideo(m, -100); },
        [](BitrateModel& m) {
          for (int page = 0; page < 10; ++page) StepLength(m, -60);
        }},
       0, 2494, 4208},
      {"the same, then the length set to 50 minutes",
       {.lock = Lock::kLockFileSize},
       {[](BitrateModel& m) { ChooseStreams(m, 9); }, ChoosePcm,
        [](BitrateModel& m) { StepVideo(m, -100); },
        [](BitrateModel& m) { m.LengthFromTimeOfDay(3000 * 1000); }},
       0, 3000, 5062},
      // 100 MB in an hour leave no room for the video: it shows 0.0000.
      {"video computed below 0, 9 PCM streams, then the length locked",
       {.fileSize = 100, .lock = Lock::kLockVideo},
       {[](BitrateModel& m) { ChooseStreams(m, 9); }, ChoosePcm,
        [](BitrateModel& m) { m.btnLockClick(Lock::kLockLength); }},
       0, 59, 100},
      {"the same, then muted and one stream again",
       {.fileSize = 100, .lock = Lock::kLockVideo},
       {[](BitrateModel& m) { ChooseStreams(m, 9); }, ChoosePcm,
        [](BitrateModel& m) { m.btnLockClick(Lock::kLockLength); },
        [](BitrateModel& m) { ChooseStreams(m, 0); },
        [](BitrateModel& m) { ChooseStreams(m, 1); }},
       0, 533, 100},
      // Not negative, yet below the 1.5000 Mbps that the narrow range starts at.
      {"narrow video range, video computed below its minimum, then the size locked",
       {.videoMax = 2, .fileSize = 500},
       {[](BitrateModel& m) { m.btnLockClick(Lock::kLockVideo); },
        [](BitrateModel& m) { m.btnLockClick(Lock::kLockFileSize); }},
       15000, 3600, 843},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelRig rig;
    rig.StartUp(c.start);
    for (const auto& step : c.steps) step(rig.model);
    EXPECT_EQ(rig.Video(), c.video);
    EXPECT_EQ(rig.Length(), c.length);
    EXPECT_EQ(rig.Size(), c.size);
    EXPECT_EQ(rig.shown.videoText, rig.Video() == 0 ? "0.0000" : "1.5000");
  }
}

// The video bitrate computed below the minimum stays the model value.
TEST_F(BitrateModelTest, TheComputedVideoBitrateKeepsItsUnclampedValue) {
  StartUp({.fileSize = 100});
  model.btnLockClick(Lock::kLockVideo);
  const double computed = 100 * kMegabyteBits / 3600 - 384 * 1024.0;
  ASSERT_LT(computed, 0);
  EXPECT_DOUBLE_EQ(model.CalcBRV(), computed);
  model.btnLockClick(Lock::kLockLength);
  EXPECT_DOUBLE_EQ(model.CalcBRV(), computed);
  EXPECT_DOUBLE_EQ(model.CalcBR(), 384 * 1024.0);  // the audio and the 0 Mbps shown
  EXPECT_EQ(Length(), 2133);
}

}  // namespace
}  // namespace kv::test
