#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "modules/brc/core/BitrateModel.h"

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
  // The panel's start-up: settings applied in the order they are read (lists
  // selected without reactions, the lock last), then the four reactions.
  void StartUp(const StartSettings& s = {}) {
    model.SetAudioStreams(s.audioStreams);
    model.SetAudioFormat(s.audioFormat);
    model.SetAudioMpegRate(s.audioKbps);
    model.tbVideoBitrate().SetPosition(s.video);
    model.SetPrefsVideoMax(s.videoMax);
    model.tbLength().SetPosition(s.length);
    model.SetPrefsFPS(s.fps);
    model.SetPrefsLengthMax(s.lengthMax);
    model.tbFileSize().SetPosition(s.fileSize);
    model.SetPrefsFileSize(s.fileSizeMax);
    model.SetPrefsCalcLock(s.lock);
    model.cbAudioStreamsChange();
    model.tbVideoBitrateChange();
    model.tbLengthChange();
    model.tbFileSizeChange();
  }

  int Video() const { return model.tbVideoBitrate().Position(); }
  int Length() const { return model.tbLength().Position(); }
  int Size() const { return model.tbFileSize().Position(); }

  RecordingObserver shown;
  BitrateModel model{shown};
};

class BitrateModelTest : public testing::Test, public ModelRig {};

}  // namespace kv::test
