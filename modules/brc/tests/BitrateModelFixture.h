// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "modules/brc/core/BitrateModel.h"
#include "modules/brc/core/BitrateSettings.h"

namespace kv::test {

// Keeps the last thing shown on every display, and how often the lock look
// was redrawn.
class RecordingObserver : public BitrateObserver {
 public:
  struct TrackState {
    int min = 0, max = 0, position = 0;
  };

  void ShowTrack(Track track, int min, int max, int position) override {
    tracks[track] = {min, max, position};
  }
  void ShowVideoBitrateText(const std::string& text) override { videoText = text; }
  void ShowLength(const LengthDisplay& display) override {
    length = display;
    ++lengthShown;
  }
  void ShowFileSize(int megabytes) override { fileSize = megabytes; }
  void ShowCalcLock(int lock) override {
    shownLock = lock;
    ++lockShown;
  }
  void ShowAudioAvailable(bool available) override { audioAvailable = available; }
  void ShowAudioFormat(AudioFormat format) override { audioFormat = format; }

  std::map<Track, TrackState> tracks;
  std::string videoText;
  LengthDisplay length;
  int lengthShown = 0;
  int fileSize = -1;
  int shownLock = -1;
  int lockShown = 0;
  bool audioAvailable = false;
  AudioFormat audioFormat = AudioFormat::None;
};

constexpr double kMega = 1048576.0;
constexpr double kMegabyteBits = 8 * kMega;

// A model with its recording observer, started the way the panel starts it.
struct ModelRig {
  // The panel's start-up from this section, as stored in the settings file;
  // the defaults are those of a first run.
  void StartUp(const BitrateSettings& stored = {}) { StartBitrateModel(model, stored); }

  int Video() const { return model.VideoBitrate().Position(); }
  int Length() const { return model.Length().Position(); }
  int Size() const { return model.FileSize().Position(); }

  RecordingObserver shown;
  BitrateModel model{shown};
};

class BitrateModelTest : public testing::Test, public ModelRig {};

// A click on the lock button of `lock` (kLockVideo, kLockLength, kLockFileSize).
inline void PressLock(BitrateModel& model, int lock) { model.Lock(static_cast<BitrateModel::Quantity>(lock)); }

}  // namespace kv::test
