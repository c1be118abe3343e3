// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "modules/brc/core/AudioChoice.h"
#include "modules/brc/core/BitrateObserver.h"
#include "modules/brc/core/BoundedPosition.h"

namespace kv {

// Video bitrate, audio bitrate, running length and file size of a video file,
// one of video bitrate, length and size optionally computed from the others.
// Kilo is 1024: bitrates in bits per second, sizes held in bits (the size
// position counts megabytes of 2^20 bytes), lengths in seconds.
//
// Failures raise kv::Error: "Floating point division by zero" when the video
// bitrate is to be computed from a length of 0, "Invalid floating point
// operation" when 0 is to be divided by 0.
class BitrateModel {
 public:
  // Locks (PrefsCalcLock): which quantity RecalcLocked computes.
  static constexpr int kLockNone = 0;
  static constexpr int kLockVideo = 1;
  static constexpr int kLockLength = 2;
  static constexpr int kLockFileSize = 3;
  // The quantities a lock can compute, by their lock values.
  enum class Quantity { VideoBitrate = kLockVideo, Length = kLockLength, FileSize = kLockFileSize };

  explicit BitrateModel(BitrateObserver& observer);

  BitrateModel(const BitrateModel&) = delete;
  BitrateModel& operator=(const BitrateModel&) = delete;

  // The three positions, each with its change reaction attached: the video
  // in 1/10000 Mbps, the length in seconds, the size in megabytes. The panel
  // sets them from its sliders and entries; their ranges belong to the options.
  BoundedPosition& VideoBitrate() { return video_; }
  BoundedPosition& Length() { return length_; }
  BoundedPosition& FileSize() { return size_; }
  const BoundedPosition& VideoBitrate() const { return video_; }
  const BoundedPosition& Length() const { return length_; }
  const BoundedPosition& FileSize() const { return size_; }

  // Model values. Setting any but CalcBR runs RecalcLocked, the value set
  // being the one in force.
  double CalcBRV() const { return calcBRV_; }
  double CalcBRA() const { return calcBRA_; }
  double CalcBR() const { return calcBR_; }
  double CalcLength() const { return calcLength_; }
  double CalcSize() const { return calcSize_; }
  void SetCalcBRV(double value);
  void SetCalcBRA(double value);
  void SetCalcBR(double value);
  void SetCalcLength(double value);
  void SetCalcSize(double value);

  // Shows the new lock; recalculates nothing by itself.
  int PrefsCalcLock() const { return calcLock_; }
  void SetPrefsCalcLock(int lock);

  // Options. 1: video range 0..99999, 2: 15000..90000, others keep the range.
  int PrefsVideoMax() const { return prefsVideoMax_; }
  int PrefsLengthMax() const { return prefsLengthMax_; }
  int PrefsFileSize() const { return prefsFileSize_; }
  int PrefsFPS() const { return prefsFPS_; }
  void SetPrefsVideoMax(int value);
  void SetPrefsLengthMax(int seconds);
  void SetPrefsFileSize(int megabytes);
  void SetPrefsFPS(int framesPerSecond);

  // The user's audio choices: each is stored, acted on at once and settled
  // (see Settle). Streams outside 0..9 count as muted, an MPEG rate the list
  // does not offer as no rate (0 Kbps).
  void SetAudioStreams(int streams);
  void SetAudioFormat(AudioFormat format);
  void SetAudioMpegRate(int kbps);
  // The audio choices as read from the settings: stored without any reaction
  // until ApplyAudio runs, as a start does.
  void RestoreAudio(int streams, AudioFormat format, int mpegKbps);
  // Acts on the audio choices held, as a new number of streams does.
  void ApplyAudio();

  void RecalcLocked();
  // A step that runs no correction (a lock, an option, an audio choice) can
  // leave values that a start computes otherwise: then the model starts over
  // from what it holds, so that what is shown is what every later start
  // shows. A model already at rest is left as it is. Errors as for
  // kv::StartBitrateModel.
  void Settle();
  // Back to the state of a new model, showing nothing: a start begins there,
  // whatever the model held before.
  void Reset();
  // Each model value a position stands for takes that position's value, as
  // its reaction would store it, and the audio bitrate the one the audio
  // choices held stand for, recalculating nothing. A start reads the
  // positions before the lock, so their reactions only store them; one read
  // at the value it has at creation moves nothing, and its model value would
  // otherwise still be the 1.0 of a new model, a value nobody sees, when the
  // start's reactions compute from it. The audio reaction itself computes
  // before it stores the audio bitrate: capping the video for PCM moves the
  // video, whose reaction computes with the audio in force.
  void TakePositions();
  // Mirrors all three positions on their sliders, moved or not.
  void ShowTracks();

  // Reactions of the three positions: show the position, take it as the
  // quantity's value and correct. A start also runs them directly.
  void ApplyVideoBitrate();
  void ApplyLength();
  void ApplyFileSize();

  // Computes `quantity` from the other two from now on; locking the quantity
  // already locked releases the lock.
  void Lock(Quantity quantity);

  // Leaving the video field with `text`.
  enum class VideoTextEntry {
    Accepted,    // the position was set from the text
    WrongShape,  // not six characters with "." second: the position was set to 0 (clamped)
    NotANumber,  // right shape, but not digits: the position is unchanged
  };
  VideoTextEntry EnterVideoBitrateText(std::string_view text);

  // The length picker was set to a time of day (date part ignored).
  void LengthFromTimeOfDay(int millisecondsSinceMidnight);
  // The file size field was left or stepped, holding `megabytes`.
  void FileSizeFromNumber(int megabytes);

 private:
  class CorrectionScope;

  using Reaction = void (BitrateModel::*)();

  // A correction under way: its temporary lock and reaction, and the three
  // positions it started from.
  struct RunningCorrection {
    int lock;
    Reaction reaction;
    int video, length, size;
    bool operator==(const RunningCorrection&) const = default;
  };

  // Runs `reaction` with the lock temporarily set to `lock`, so that the
  // quantity stuck at a bound is taken as given and the moved one is
  // recomputed from it. Corrections may nest, and most chains end after a
  // step or two; one that would start again from exactly the positions it
  // already started from under way would hand the computation back and forth
  // without end, so it is skipped. The depth limit only backs that up.
  void Correct(int lock, Reaction reaction);
  // The audio reactions: a new number of streams, format or MPEG rate.
  void ApplyAudioStreams();
  void ApplyAudioFormat();
  void ApplyAudioRate();
  // The values a locked quantity is computed from: the model values, or the
  // bounds their positions show where those values lie beyond the range.
  double VideoBitrateInForce() const;
  double LengthInForce() const;
  double SizeInForce() const;
  void ShowTrack(Track track, const BoundedPosition& position);

  BitrateObserver& observer_;
  BoundedPosition video_;
  BoundedPosition length_;
  BoundedPosition size_;

  double calcBRV_ = 1.0;
  double calcBRA_ = 1.0;
  double calcBR_ = 1.0;
  double calcLength_ = 1.0;
  double calcSize_ = 1.0;
  // Set where RecalcLocked computed the value beyond its position's range.
  bool videoBeyondRange_ = false;
  bool lengthBeyondRange_ = false;
  bool sizeBeyondRange_ = false;

  int calcLock_ = kLockNone;
  std::vector<RunningCorrection> corrections_;

  int prefsVideoMax_ = 0;
  int prefsLengthMax_ = 0;
  int prefsFileSize_ = 0;
  int prefsFPS_ = 0;

  int audioStreams_ = 0;
  AudioFormat audioFormat_ = AudioFormat::None;
  int audioMpegRateKbps_ = 0;
};

}  // namespace kv
