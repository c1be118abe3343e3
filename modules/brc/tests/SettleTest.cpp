// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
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
  explicit Panel(const BitrateSettings& stored)
      : streams(stored.audioStreams), format(stored.audioFormat), rate(stored.audioBitrate) {
    StartBitrateModel(rig.model, stored);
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

// A lock click or an option runs no correction; what it leaves on screen must
// be what a restart from the section written at exit shows.
TEST(BitrateSettle, WhatAStepLeavesShownIsWhatTheNextStartShows) {
  struct Case {
    const char* what;
    std::vector<std::function<void(Panel&)>> steps;
    int video, length, size;
  };
  const Case cases[] = {
      // An hour of 9 PCM streams beside 4.5 Mbps needs more than 5120 MB.
      {"9 PCM streams, then the size locked",
       {[](Panel& p) { p.ChooseStreams(9); }, [](Panel& p) { p.ChooseFormat(1); },
        [](Panel& p) { p.ClickLock(Lock::kLockFileSize); }},
       3, 3034, 5120},
      {"size locked, then a size maximum of 1024 MB",
       {[](Panel& p) { p.ClickLock(Lock::kLockFileSize); },
        [](Panel& p) { p.ChooseFileSizeMax(1024); }},
       19005, 3600, 1023},
      {"a lock whose result fits stays as computed",
       {[](Panel& p) { p.ClickLock(Lock::kLockFileSize); }}, 45000, 3600, 2193},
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

}  // namespace
}  // namespace kv::test
