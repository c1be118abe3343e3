// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/core/Error.h"
#include "modules/brc/core/BitrateSettings.h"
#include "modules/brc/tests/BitrateModelFixture.h"
#include "modules/brc/tests/RandomSections.h"

namespace kv::test {
namespace {

using Lock = BitrateModel;

// The calculator as the panel drives it, with the audio lists' indexes.
struct Panel {
  explicit Panel(const BitrateSettings& stored) : Panel(stored, nullptr) {}
  // A start that fails shows what it computed up to the error; with `error`
  // its message is kept there instead of raised.
  Panel(const BitrateSettings& stored, std::string* error)
      : streams(stored.audioStreams), format(stored.audioFormat), rate(stored.audioBitrate) {
    try {
      StartBitrateModel(rig.model, stored);
    } catch (const Error& e) {
      if (!error) throw;
      *error = e.what();
    }
  }
  BitrateSettings Held() const { return BitrateSettingsOf(rig.model, streams, format, rate); }
  void Settle() { rig.model.Settle(); }

  void ChooseStreams(int index) {
    streams = index;
    rig.model.SetAudioStreams(index);
  }
  void ChooseFormat(int index) {
    format = index;
    rig.model.SetAudioFormat(AudioFormatAt(index));
  }
  void ChooseRate(int index) {
    rate = index;
    rig.model.SetAudioMpegRate(MpegAudioRateAt(index));
  }
  void ClickLock(int button) {
    PressLock(rig.model, button);
    Settle();
  }
  void ChooseFileSizeMax(int megabytes) {
    rig.model.SetPrefsFileSize(megabytes);
    Settle();
  }

  ModelRig rig;
  int streams, format, rate;
};

BitrateSettings Restarted(const BitrateSettings& written) {
  return Panel(written).Held();
}

// Everything the panel shows, with the section it writes, in one text that
// names what differs.
std::string Screen(const Panel& panel) {
  const RecordingObserver& shown = panel.rig.shown;
  std::string text = testing::PrintToString(panel.Held());
  // A video range option other than 1 or 2 sets no range, so muting leaves a
  // PCM cap in place that a start never sets: only that range is left out.
  const bool videoRangeKept = panel.rig.model.PrefsVideoMax() == 1 || panel.rig.model.PrefsVideoMax() == 2;
  for (const auto& [track, state] : shown.tracks) {
    text += "\ntrack " + std::to_string(static_cast<int>(track)) + ": ";
    if (track != Track::Video || videoRangeKept) text += std::to_string(state.min) + ".." + std::to_string(state.max);
    text += " at " + std::to_string(state.position);
  }
  text += "\nvideo field " + shown.videoText + "\nlength " + std::to_string(shown.length.timeOfDaySeconds) +
          " s of the day, " + shown.length.seconds + shown.length.secondsWord + " " + shown.length.frames +
          " frames\nsize field " + std::to_string(shown.fileSize) + "\nlock " + std::to_string(shown.shownLock) +
          "\naudio " + (shown.audioAvailable ? "available" : "muted");
  // Muted, the format lists stay greyed out as they were: no start shows them.
  if (shown.audioAvailable) text += ", format " + std::to_string(static_cast<int>(shown.audioFormat));
  return text;
}

// A lock click or an option runs no correction; what it leaves on screen must
// be what a restart from the section written at exit shows.
TEST(BitrateSettle, WhatAStepLeavesShownIsWhatTheNextStartShows) {
  struct Case {
    const char* what;
    std::vector<std::function<void(Panel&)>> steps;
    int video, length, size;
  };
  const Case cases[] = {
      // An hour of 9 PCM streams beside 4.5 Mbps needs more than 5120 MB: no
      // video is left beside them, and the 3034 s that 5120 MB hold of them
      // alone make 5119.9 MB, cut.
      {"9 PCM streams, then the size locked",
       {[](Panel& p) { p.ChooseStreams(9); }, [](Panel& p) { p.ChooseFormat(1); },
        [](Panel& p) { p.ClickLock(Lock::kLockFileSize); }},
       0,
       3034,
       5119},
      {"size locked, then a size maximum of 1024 MB",
       {[](Panel& p) { p.ClickLock(Lock::kLockFileSize); }, [](Panel& p) { p.ChooseFileSizeMax(1024); }},
       19005,
       3600,
       1023},
      {"a lock whose result fits stays as computed",
       {[](Panel& p) { p.ClickLock(Lock::kLockFileSize); }},
       45000,
       3600,
       2193},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panel panel({});
    for (const auto& step : c.steps) step(panel);
    EXPECT_EQ(panel.rig.Video(), c.video);
    EXPECT_EQ(panel.rig.Length(), c.length);
    EXPECT_EQ(panel.rig.Size(), c.size);
    EXPECT_EQ(Restarted(panel.Held()), panel.Held());
  }
}

// 1000 MB is the size a new model has, so reading it moves nothing and runs
// no reaction; a start that computed from the one bit a new model holds would
// take the video to 0 Mbps and fail on the length computed back from that.
// Muting under the video lock starts over from what is held and computes from
// the 1000 MB shown: 1000 MB an hour are 2.2222 Mbps, all of them video.
TEST(BitrateSettle, MutingAtTheSizeOfANewModelComputesFromThatSizeAsARestartDoes) {
  Panel panel({});
  panel.ClickLock(Lock::kLockVideo);
  panel.rig.model.FileSizeFromNumber(1000);
  ASSERT_EQ(panel.rig.Video(), 18472);
  EXPECT_NO_THROW(panel.ChooseStreams(0));
  EXPECT_EQ(panel.rig.Video(), 22222);
  EXPECT_EQ(panel.rig.Length(), 3600);
  EXPECT_EQ(panel.rig.Size(), 1000);
  EXPECT_EQ(panel.rig.shown.videoText, "2.2222");
  std::string restartError;
  const Panel restarted(panel.Held(), &restartError);
  EXPECT_EQ(restartError, "");
  EXPECT_EQ(Screen(restarted), Screen(panel));
}

// A model already at rest does not start over: nothing is shown again.
TEST(BitrateSettle, AModelAtRestIsLeftAsItIs) {
  Panel panel({});
  PressLock(panel.rig.model, Lock::kLockVideo);
  const int lockShown = panel.rig.shown.lockShown;
  const int lengthShown = panel.rig.shown.lengthShown;
  panel.Settle();
  EXPECT_EQ(panel.rig.shown.lockShown, lockShown);
  EXPECT_EQ(panel.rig.shown.lengthShown, lengthShown);
}

TEST(BitrateSettle, EveryLockClickAndOptionLeavesWhatARestartShows) {
  RandomSections random(4043);
  for (int run = 0; run < 1500; ++run) {
    const BitrateSettings stored = random.Next();
    SCOPED_TRACE("run " + std::to_string(run) + " from " + testing::PrintToString(stored));
    try {
      Panel panel(stored);
      for (int step = 0; step < 4; ++step) {
        if (random.Chance(60))
          panel.ClickLock(random.Between(1, 3));
        else
          panel.ChooseFileSizeMax(1024 * random.Between(1, 9));
        EXPECT_EQ(Restarted(panel.Held()), panel.Held()) << "step " << step;
      }
    } catch (const Error&) {
      // A calculation error stops where it stopped; a restart reports it again.
    }
    if (HasFailure()) break;
  }
}

// Random sequences of what a user does in the window; after each step the
// window must already show what a start from the section it would write
// shows. Audio choices under a lock are where a computed quantity lands on a
// bound without a correction to follow.
TEST(BitrateSettle, EveryStepLeavesShownWhatTheNextStartShows) {
  RandomSections random(4047);
  // Muted, the format and rate lists are disabled.
  const auto audible = [](const Panel& p) { return p.streams >= 1 && p.streams <= 9; };
  const std::function<void(Panel&)> steps[] = {
      [&](Panel& p) { p.ChooseStreams(random.Chance(40) ? 9 : random.Between(0, 9)); },
      [&](Panel& p) {
        if (audible(p)) p.ChooseFormat(random.Between(0, 1));
      },
      [&](Panel& p) {
        if (audible(p)) p.ChooseRate(random.Between(0, 9));
      },
      [&](Panel& p) { p.ClickLock(random.Between(1, 3)); },
      [&](Panel& p) { p.ClickLock(random.Between(1, 3)); },
      [&](Panel& p) { p.ChooseFileSizeMax(1024 * random.Between(1, 9)); },
      // The video range option replaces the PCM cap, which a start puts back.
      [&](Panel& p) {
        if (audible(p) && p.format == 1) return;
        p.rig.model.SetPrefsVideoMax(random.Between(1, 2));
        p.Settle();
      },
      [&](Panel& p) {
        p.rig.model.SetPrefsLengthMax(3600 * random.Between(1, 9));
        p.Settle();
      },
  };
  for (int run = 0; run < 1500; ++run) {
    const BitrateSettings stored = random.Next();
    SCOPED_TRACE("run " + std::to_string(run) + " from " + testing::PrintToString(stored));
    try {
      Panel panel(stored);
      ASSERT_EQ(Screen(Panel(panel.Held())), Screen(panel)) << "the start itself";
      for (int step = 0; step < 8; ++step) {
        const int which = random.Between(0, static_cast<int>(std::size(steps)) - 1);
        steps[which](panel);
        ASSERT_EQ(Screen(Panel(panel.Held())), Screen(panel)) << "step " << step << ": " << which;
      }
    } catch (const Error&) {
      // A calculation error stops where it stopped; a restart reports it again.
    }
  }
}

}  // namespace
}  // namespace kv::test
