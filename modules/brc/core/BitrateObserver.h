// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "modules/brc/core/AudioChoice.h"

namespace kv {

// The three sliders that hold the model's positions.
enum class Track { Video, Length, FileSize };  // tbVideoBitrate, tbLength, tbFileSize

// What the length band shows for the length position.
struct LengthDisplay {
  int timeOfDaySeconds = 0;  // dtpLength: the position as seconds since midnight
  std::string seconds;       // lbSeconds: the position, plain digits
  std::string secondsWord;   // lbSecondsLabel: " second." or " seconds."
  std::string frames;        // lbFrames: position x PrefsFPS, plain digits
};

// Everything the bitrate model shows. The panel implements it and only binds:
// each call names the controls it is meant for. The model never calls it
// from its constructor, so a panel may own its model before its controls exist.
class BitrateObserver {
 public:
  virtual ~BitrateObserver() = default;

  // A position's range or value changed: mirror it on its slider, without
  // letting the slider report the change back.
  virtual void ShowTrack(Track track, int min, int max, int position) = 0;
  // nseVideoBitrate: the VideoBitrateText of the video position.
  virtual void ShowVideoBitrateText(const std::string& text) = 0;
  virtual void ShowLength(const LengthDisplay& length) = 0;
  // nseFileSize: the size position in megabytes, written through its up/down.
  virtual void ShowFileSize(int megabytes) = 0;
  // The look of the lock buttons and bands for PrefsCalcLock.
  virtual void ShowCalcLock(int lock) = 0;
  // cbAudioFormat, cbAudioBitrate and meAudioBitratePCM: enabled unless muted.
  virtual void ShowAudioAvailable(bool available) = 0;
  // Brings cbAudioBitrate (MPEG) or meAudioBitratePCM (PCM) to the front.
  virtual void ShowAudioFormat(AudioFormat format) = 0;
};

}  // namespace kv
