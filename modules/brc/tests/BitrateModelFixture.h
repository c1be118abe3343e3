// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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

// The stored state the panel starts from; the defaults are those of a first
// run: 1 stream of MPEG at 384 Kbps, video 4.5 Mbps, one hour, 4096 MB.
struct StartSettings {
  int audioStreams = 1;
  AudioFormat audioFormat = AudioFormat::MPEG;
  int audioKbps = 384;
  int video = 45000;
  int videoMax = 1;
  int length = 3600;
  int fps = 25;
  int lengthMax = 7200;
  int fileSize = 4096;
  int fileSizeMax = 5120;
  int lock = BitrateModel::kLockNone;
};

constexpr double kMega = 1048576.0;
constexpr double kMegabyteBits = 8 * kMega;

// A model with its recording observer, started the way the panel starts it.
struct ModelRig {
  // The panel's start-up from these settings, as stored in the settings file.
  void StartUp(const StartSettings& s = {}) {
    BitrateSettings stored;
    stored.audioStreams = s.audioStreams;
    stored.audioFormat =
        s.audioFormat == AudioFormat::MPEG ? 0 : s.audioFormat == AudioFormat::PCM ? 1 : -1;
    const auto rate = std::find(kMpegAudioRatesKbps.begin(), kMpegAudioRatesKbps.end(), s.audioKbps);
    stored.audioBitrate =
        rate == kMpegAudioRatesKbps.end() ? -1 : static_cast<int>(rate - kMpegAudioRatesKbps.begin());
    stored.videoBitrate = s.video;
    stored.videoMax = s.videoMax;
    stored.length = s.length;
    stored.fps = s.fps;
    stored.lengthMax = s.lengthMax;
    stored.fileSize = s.fileSize;
    stored.fileSizeMax = s.fileSizeMax;
    stored.lockButton = s.lock;
    StartBitrateModel(model, stored);
  }

  int Video() const { return model.tbVideoBitrate().Position(); }
  int Length() const { return model.tbLength().Position(); }
  int Size() const { return model.tbFileSize().Position(); }

  RecordingObserver shown;
  BitrateModel model{shown};
};

class BitrateModelTest : public testing::Test, public ModelRig {};

}  // namespace kv::test
