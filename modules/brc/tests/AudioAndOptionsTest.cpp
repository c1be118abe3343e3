// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "modules/brc/core/VideoBitrateText.h"
#include "modules/brc/tests/BitrateModelFixture.h"

namespace kv::test {
namespace {

using Lock = BitrateModel;

TEST(BitrateAudio, AudioBitrateIsStreamsTimesTheRatePerStream) {
  struct Case {
    const char* name;
    int streams;
    AudioFormat format;
    int kbps;
    double bra;
    bool available;
  };
  const Case cases[] = {
      {"one MPEG stream", 1, AudioFormat::MPEG, 384, 393216, true},
      {"two MPEG streams", 2, AudioFormat::MPEG, 64, 131072, true},
      {"nine PCM streams ignore the MPEG rate", 9, AudioFormat::PCM, 64, 9 * 1536 * 1024.0, true},
      {"muted", 0, AudioFormat::MPEG, 384, 0, false},
      {"no format chosen", 3, AudioFormat::None, 384, 0, true},
      {"MPEG rate the list does not offer", 1, AudioFormat::MPEG, 100, 0, true},
      {"no stream chosen counts as muted", -1, AudioFormat::MPEG, 384, 0, false},
      {"too many streams count as muted", 10, AudioFormat::MPEG, 384, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelRig rig;
    rig.StartUp({.audioStreams = c.streams,
                 .audioFormat = AudioFormatIndex(c.format),
                 .audioBitrate = MpegAudioRateIndex(c.kbps)});
    EXPECT_DOUBLE_EQ(rig.model.CalcBRA(), c.bra);
    EXPECT_EQ(rig.shown.audioAvailable, c.available);
  }
}

TEST_F(BitrateModelTest, EachAudioReactionRecalculatesTheLockedQuantity) {
  StartUp({.lockButton = Lock::kLockFileSize});
  model.SetAudioMpegRate(64);
  EXPECT_EQ(Size(), 2053);  // 3600 s x (4.5 Mbps + 64 Kbps)
  model.SetAudioStreams(2);
  EXPECT_EQ(Size(), 2081);
  model.SetAudioFormat(AudioFormat::PCM);
  EXPECT_EQ(Size(), 3375);
  EXPECT_EQ(shown.audioFormat, AudioFormat::PCM);
}

TEST(BitrateAudio, PcmCapsTheVideoRangeAndMpegRestoresTheOption) {
  struct Case {
    const char* name;
    int videoMax;
    int video;
    int pcmVideo, pcmMin;
    int mpegMin, mpegMax;
  };
  const Case cases[] = {
      {"full range, above the cap", 1, 95000, 89500, 0, 0, 99999},
      {"full range, below the cap", 1, 45000, 45000, 0, 0, 99999},
      {"narrow range, at its top", 2, 90000, 89500, 15000, 15000, 90000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelRig rig;
    rig.StartUp({.videoMax = c.videoMax});
    rig.model.VideoBitrate().SetPosition(c.video);
    rig.model.SetAudioFormat(AudioFormat::PCM);
    EXPECT_EQ(rig.Video(), c.pcmVideo);
    EXPECT_EQ(rig.model.VideoBitrate().Min(), c.pcmMin);
    EXPECT_EQ(rig.model.VideoBitrate().Max(), 89500);
    EXPECT_EQ(rig.shown.tracks[Track::Video].max, 89500);

    rig.model.SetAudioFormat(AudioFormat::MPEG);
    EXPECT_EQ(rig.Video(), c.pcmVideo);  // the former position is not restored
    EXPECT_EQ(rig.model.VideoBitrate().Min(), c.mpegMin);
    EXPECT_EQ(rig.model.VideoBitrate().Max(), c.mpegMax);
    EXPECT_EQ(rig.shown.audioFormat, AudioFormat::MPEG);
  }
}

TEST_F(BitrateModelTest, MutingOrAVideoOptionRemovesThePcmCap) {
  StartUp({.audioFormat = AudioFormatIndex(AudioFormat::PCM)});
  ASSERT_EQ(model.VideoBitrate().Max(), 89500);
  model.SetAudioStreams(0);
  EXPECT_EQ(model.VideoBitrate().Max(), 99999);
  EXPECT_DOUBLE_EQ(model.CalcBRA(), 0);
  EXPECT_FALSE(shown.audioAvailable);

  model.SetAudioStreams(1);
  EXPECT_EQ(model.VideoBitrate().Max(), 89500);
  EXPECT_TRUE(shown.audioAvailable);
  model.SetPrefsVideoMax(2);
  EXPECT_EQ(model.VideoBitrate().Max(), 90000);
}

TEST(BitrateOptions, PrefsVideoMaxSetsTheVideoRange) {
  struct Case {
    const char* name;
    int videoMax;
    int video;
    int min, max, position;
  };
  const Case cases[] = {
      {"1 after 2", 1, 45000, 0, 99999, 45000},
      {"2 lifts a low position", 2, 5000, 15000, 90000, 15000},
      {"2 lowers a high position", 2, 95000, 15000, 90000, 90000},
      {"an unknown value keeps the range", 3, 95000, 0, 99999, 95000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelRig rig;
    rig.StartUp({.videoMax = c.videoMax == 1 ? 2 : 1});
    rig.model.VideoBitrate().SetPosition(c.video);
    rig.model.SetPrefsVideoMax(c.videoMax);
    EXPECT_EQ(rig.model.PrefsVideoMax(), c.videoMax);
    EXPECT_EQ(rig.model.VideoBitrate().Min(), c.min);
    EXPECT_EQ(rig.model.VideoBitrate().Max(), c.max);
    EXPECT_EQ(rig.Video(), c.position);
    EXPECT_EQ(rig.shown.videoText, VideoBitrateText(c.position));
  }
}

TEST_F(BitrateModelTest, ALowerLengthMaximumMovesTheLengthAndRecalculates) {
  StartUp({.length = 7200, .lockButton = Lock::kLockFileSize});
  ASSERT_EQ(Size(), 4387);
  model.SetPrefsLengthMax(3600);
  EXPECT_EQ(model.Length().Max(), 3600);
  EXPECT_EQ(Length(), 3600);
  EXPECT_EQ(shown.length.seconds, "3600");
  EXPECT_EQ(shown.length.frames, "90000");
  EXPECT_EQ(Size(), 2193);
  model.SetPrefsLengthMax(0);  // below the minimum of 1 second: refused
  EXPECT_EQ(model.Length().Max(), 3600);
  EXPECT_EQ(model.PrefsLengthMax(), 0);
}

TEST_F(BitrateModelTest, ALowerSizeMaximumMovesTheSizeAndRecalculates) {
  StartUp({.lockButton = Lock::kLockVideo});
  model.SetPrefsFileSize(1024);
  EXPECT_EQ(model.FileSize().Max(), 1024);
  EXPECT_EQ(Size(), 1024);
  EXPECT_EQ(shown.fileSize, 1024);
  EXPECT_EQ(Video(), 19005);  // 1024 MB in one hour, less the audio
}

TEST_F(BitrateModelTest, PrefsFpsShowsTheNewFrameCount) {
  StartUp();
  model.SetPrefsFPS(30);
  // The length stays at 3600 s, so the option itself must refresh the display: 3600 x 30 is
  // 108000.
  EXPECT_EQ(shown.length.frames, "108000");
  model.SetPrefsFPS(24);
  EXPECT_EQ(shown.length.frames, "86400");
  EXPECT_EQ(model.PrefsFPS(), 24);
}

}  // namespace
}  // namespace kv::test
