// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/brc/core/BitrateModel.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <limits>
#include <string>

#include "common/core/Error.h"
#include "modules/brc/core/BitrateSettings.h"
#include "modules/brc/core/VideoBitrateText.h"

namespace kv {

namespace {

constexpr double kMega = 1048576.0;              // 2^20
constexpr double kVideoUnitsPerMbps = 10000.0;   // the video position counts 1/10000 Mbps
constexpr double kBitsPerMegabyte = 8 * kMega;
constexpr int kPcmVideoMax = 89500;
constexpr int kSecondsPerDay = 86400;
// Far deeper than any chain that ends by itself (those nest three or four).
constexpr std::size_t kMaxCorrectionDepth = 64;

// Division that reports what a trapping floating point unit would: 0/0 is an
// invalid operation, x/0 a division by zero.
double Divide(double dividend, double divisor) {
  if (divisor == 0) {
    if (dividend == 0 || std::isnan(dividend)) throw Error("Invalid floating point operation");
    throw Error("Floating point division by zero");
  }
  return dividend / divisor;
}

// A computed value on its way to a position; the position clamps it further,
// so any value beyond int only has to arrive on the right side.
int ToPosition(double value) {
  if (std::isnan(value)) throw Error("Invalid floating point operation");
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, kLow, kHigh));
}

// Ranges and positions of a new model.
struct Band {
  int min, max, position;
};
constexpr Band kNewVideo{100, 90000, 15000};
constexpr Band kNewLength{1, 36000, 1};
constexpr Band kNewSize{1, 9999, 1000};

// The bitrate a video position stands for, and the bits a size position does.
double VideoBitrateAt(int position) { return kMega * (position / kVideoUnitsPerMbps); }
double SizeAt(int megabytes) { return kBitsPerMegabyte * megabytes; }

int StreamsOrMuted(int streams) { return streams >= 0 && streams <= kMaxAudioStreams ? streams : 0; }
int OfferedRateOrNone(int kbps) { return MpegAudioRateIndex(kbps) >= 0 ? kbps : 0; }

// The audio bitrate the choices stand for; no streams are no audio, whatever
// the format.
double AudioBitrateOf(int streams, AudioFormat format, int mpegKbps) {
  int kbpsPerStream = 0;
  if (format == AudioFormat::MPEG) kbpsPerStream = mpegKbps;
  if (format == AudioFormat::PCM) kbpsPerStream = kPcmAudioRateKbps;
  return 1024.0 * (streams * kbpsPerStream);
}

}  // namespace

// Sets the temporary lock of a correction and puts the lock in force before
// it back however the correction ends, an error included.
class BitrateModel::CorrectionScope {
 public:
  CorrectionScope(BitrateModel& model, const RunningCorrection& correction)
      : model_(model), savedLock_(model.calcLock_) {
    model_.corrections_.push_back(correction);
    model_.calcLock_ = correction.lock;
  }
  ~CorrectionScope() {
    model_.calcLock_ = savedLock_;
    model_.corrections_.pop_back();
  }
  CorrectionScope(const CorrectionScope&) = delete;
  CorrectionScope& operator=(const CorrectionScope&) = delete;

 private:
  BitrateModel& model_;
  int savedLock_;
};

BitrateModel::BitrateModel(BitrateObserver& observer)
    : observer_(observer),
      video_(
          kNewVideo.min, kNewVideo.max, kNewVideo.position, [this] { ShowTrack(Track::Video, video_); },
          [this] { ApplyVideoBitrate(); }),
      length_(
          kNewLength.min, kNewLength.max, kNewLength.position, [this] { ShowTrack(Track::Length, length_); },
          [this] { ApplyLength(); }),
      size_(
          kNewSize.min, kNewSize.max, kNewSize.position, [this] { ShowTrack(Track::FileSize, size_); },
          [this] { ApplyFileSize(); }) {}

void BitrateModel::Reset() {
  video_.Reset(kNewVideo.min, kNewVideo.max, kNewVideo.position);
  length_.Reset(kNewLength.min, kNewLength.max, kNewLength.position);
  size_.Reset(kNewSize.min, kNewSize.max, kNewSize.position);
  calcBRV_ = calcBRA_ = calcBR_ = calcLength_ = calcSize_ = 1.0;
  videoBeyondRange_ = lengthBeyondRange_ = sizeBeyondRange_ = false;
  calcLock_ = kLockNone;
  corrections_.clear();
  prefsVideoMax_ = prefsLengthMax_ = prefsFileSize_ = prefsFPS_ = 0;
  audioStreams_ = 0;
  audioFormat_ = AudioFormat::None;
  audioMpegRateKbps_ = 0;
}

void BitrateModel::TakePositions() {
  calcBRV_ = VideoBitrateAt(video_.Position());
  calcLength_ = length_.Position();
  calcSize_ = SizeAt(size_.Position());
  calcBRA_ = AudioBitrateOf(audioStreams_, audioFormat_, audioMpegRateKbps_);
  videoBeyondRange_ = lengthBeyondRange_ = sizeBeyondRange_ = false;
}

void BitrateModel::ShowTrack(Track track, const BoundedPosition& position) {
  observer_.ShowTrack(track, position.Min(), position.Max(), position.Position());
}

void BitrateModel::ShowTracks() {
  ShowTrack(Track::Video, video_);
  ShowTrack(Track::Length, length_);
  ShowTrack(Track::FileSize, size_);
}

void BitrateModel::SetCalcBRV(double value) {
  videoBeyondRange_ = false;
  calcBRV_ = value;
  RecalcLocked();
}

void BitrateModel::SetCalcBRA(double value) {
  calcBRA_ = value;
  RecalcLocked();
}

void BitrateModel::SetCalcBR(double value) { calcBR_ = value; }

void BitrateModel::SetCalcLength(double value) {
  lengthBeyondRange_ = false;
  calcLength_ = value;
  RecalcLocked();
}

void BitrateModel::SetCalcSize(double value) {
  sizeBeyondRange_ = false;
  calcSize_ = value;
  RecalcLocked();
}

void BitrateModel::SetPrefsCalcLock(int lock) {
  calcLock_ = lock;
  observer_.ShowCalcLock(lock);
}

// Setting a position below may run its reaction, which stores a model value
// and so comes back here; that second run computes the same position and
// stops, because an unchanged position does not react. A result beyond the
// range leaves the position at its bound and the model value unclamped; the
// quantities computed later take the bound the position shows instead.
void BitrateModel::RecalcLocked() {
  if (calcLock_ == kLockNone) return;
  calcBR_ = calcBRA_ + VideoBitrateInForce();
  switch (calcLock_) {
    case kLockVideo: {
      calcBR_ = Divide(SizeInForce(), LengthInForce());
      calcBRV_ = calcBR_ - calcBRA_;
      const double position = std::trunc(calcBRV_ / kMega * kVideoUnitsPerMbps);
      // Below the minimum the bitrate itself counts, so that one a hair under
      // 0 Mbps is not taken for the 0.0000 the slider shows.
      videoBeyondRange_ =
          calcBRV_ < VideoBitrateAt(video_.Min()) || position > video_.Max();
      video_.SetPosition(ToPosition(position));
      break;
    }
    case kLockLength: {
      const double size = SizeInForce();
      if (calcBR_ == 0 && size != 0)
        calcLength_ = 0;  // no bitrate: the length is reported as 0, not infinite
      else
        calcLength_ = Divide(size, calcBR_);
      // nearbyint in the default rounding mode: halves go to the even neighbour.
      const double position = std::nearbyint(calcLength_);
      lengthBeyondRange_ = position > length_.Max();
      length_.SetPosition(ToPosition(position));
      break;
    }
    case kLockFileSize: {
      calcSize_ = LengthInForce() * calcBR_;
      const double position = std::trunc(calcSize_ / 8 / kMega);
      sizeBeyondRange_ = position > size_.Max();
      size_.SetPosition(ToPosition(position));
      break;
    }
    default:
      break;
  }
}

// A value computed beyond its range (a video bitrate down to a negative one
// when the audio alone overfills the size, or above the maximum; a length or
// size past its maximum) stays the model value, yet its position stops at the
// bound and shows that: a quantity computed from the hidden value would
// contradict what the user reads, so the value the position shows is the one
// in force. That holds until the quantity is set or computed again, even when
// a new range would now take the hidden value: the position still shows the
// old bound. A length or size below one is left as computed: a length of 0
// is how no bitrate is reported, and what follows from it fails as it should.
double BitrateModel::VideoBitrateInForce() const {
  return videoBeyondRange_ ? VideoBitrateAt(video_.Position()) : calcBRV_;
}

double BitrateModel::LengthInForce() const {
  return lengthBeyondRange_ ? length_.Position() : calcLength_;
}

double BitrateModel::SizeInForce() const { return sizeBeyondRange_ ? SizeAt(size_.Position()) : calcSize_; }

void BitrateModel::Correct(int lock, Reaction reaction) {
  const RunningCorrection correction{lock, reaction, video_.Position(), length_.Position(),
                                     size_.Position()};
  if (corrections_.size() >= kMaxCorrectionDepth) return;
  if (std::find(corrections_.begin(), corrections_.end(), correction) != corrections_.end()) return;
  CorrectionScope scope(*this, correction);
  (this->*reaction)();
}

void BitrateModel::ApplyVideoBitrate() {
  const int position = video_.Position();
  observer_.ShowVideoBitrateText(VideoBitrateText(position));
  SetCalcBRV(VideoBitrateAt(position));
  if (calcLock_ == kLockLength && length_.AtMax())
    Correct(kLockVideo, &BitrateModel::ApplyLength);
  else if (calcLock_ == kLockFileSize && size_.AtBound())
    Correct(kLockVideo, &BitrateModel::ApplyFileSize);
}

void BitrateModel::ApplyLength() {
  const int position = length_.Position();
  LengthDisplay display;
  display.timeOfDaySeconds = position % kSecondsPerDay;
  display.seconds = std::to_string(position);
  display.secondsWord = position == 1 ? " second." : " seconds.";
  display.frames = std::to_string(static_cast<long long>(position) * prefsFPS_);
  observer_.ShowLength(display);
  SetCalcLength(position);
  if (calcLock_ == kLockVideo && video_.AtBound())
    Correct(kLockLength, &BitrateModel::ApplyVideoBitrate);
  else if (calcLock_ == kLockFileSize && size_.AtBound())
    Correct(kLockLength, &BitrateModel::ApplyFileSize);
}

void BitrateModel::ApplyFileSize() {
  const int position = size_.Position();
  observer_.ShowFileSize(position);
  SetCalcSize(SizeAt(position));
  if (calcLock_ == kLockVideo && video_.AtBound())
    Correct(kLockFileSize, &BitrateModel::ApplyVideoBitrate);
  else if (calcLock_ == kLockLength && length_.AtMax())
    Correct(kLockFileSize, &BitrateModel::ApplyLength);
}

void BitrateModel::RestoreAudio(int streams, AudioFormat format, int mpegKbps) {
  audioStreams_ = StreamsOrMuted(streams);
  audioFormat_ = format;
  audioMpegRateKbps_ = OfferedRateOrNone(mpegKbps);
}

void BitrateModel::ApplyAudio() { ApplyAudioStreams(); }

// An audio choice moves no position of its own, so no correction follows it:
// a computed quantity it pushes onto a bound stays there, where a start would
// have computed back from the bound.
void BitrateModel::SetAudioStreams(int streams) {
  audioStreams_ = StreamsOrMuted(streams);
  ApplyAudioStreams();
  Settle();
}

void BitrateModel::SetAudioFormat(AudioFormat format) {
  audioFormat_ = format;
  ApplyAudioFormat();
  Settle();
}

void BitrateModel::SetAudioMpegRate(int kbps) {
  audioMpegRateKbps_ = OfferedRateOrNone(kbps);
  ApplyAudioRate();
  Settle();
}

void BitrateModel::ApplyAudioRate() { SetCalcBRA(AudioBitrateOf(audioStreams_, audioFormat_, audioMpegRateKbps_)); }

void BitrateModel::ApplyAudioFormat() {
  observer_.ShowAudioFormat(audioFormat_);
  if (audioFormat_ == AudioFormat::MPEG) SetPrefsVideoMax(prefsVideoMax_);
  if (audioFormat_ == AudioFormat::PCM) video_.SetMax(kPcmVideoMax);
  ApplyAudioRate();
}

void BitrateModel::ApplyAudioStreams() {
  if (audioStreams_ >= 1) {
    observer_.ShowAudioAvailable(true);
    ApplyAudioFormat();
  } else {
    SetPrefsVideoMax(prefsVideoMax_);
    SetCalcBRA(0);
    observer_.ShowAudioAvailable(false);
  }
}

void BitrateModel::SetPrefsVideoMax(int value) {
  prefsVideoMax_ = value;
  if (value == 1) {
    video_.SetMin(0);
    video_.SetMax(99999);
  } else if (value == 2) {
    video_.SetMin(15000);
    video_.SetMax(90000);
  }
  RecalcLocked();
}

void BitrateModel::SetPrefsLengthMax(int seconds) {
  prefsLengthMax_ = seconds;
  length_.SetMax(seconds);
  RecalcLocked();
}

void BitrateModel::SetPrefsFileSize(int megabytes) {
  prefsFileSize_ = megabytes;
  size_.SetMax(megabytes);
  RecalcLocked();
}

void BitrateModel::SetPrefsFPS(int framesPerSecond) {
  prefsFPS_ = framesPerSecond;
  ApplyLength();
}

void BitrateModel::Lock(Quantity quantity) {
  const int lock = static_cast<int>(quantity);
  SetPrefsCalcLock(lock == calcLock_ ? kLockNone : lock);
  RecalcLocked();
}

void BitrateModel::Settle() {
  SettleBitrateModel(*this, audioStreams_, AudioFormatIndex(audioFormat_), MpegAudioRateIndex(audioMpegRateKbps_));
}

BitrateModel::VideoTextEntry BitrateModel::EnterVideoBitrateText(std::string_view text) {
  if (!HasVideoBitrateTextShape(text)) {
    video_.SetPosition(0);
    return VideoTextEntry::WrongShape;
  }
  const auto position = ParseVideoBitrateText(text);
  if (!position) return VideoTextEntry::NotANumber;
  const int before = video_.Position();
  video_.SetPosition(*position);
  // A text beyond the range that clamps onto the current position moves
  // nothing, and would otherwise stay in the field as if it had been taken.
  if (video_.Position() == before) observer_.ShowVideoBitrateText(VideoBitrateText(before));
  return VideoTextEntry::Accepted;
}

void BitrateModel::LengthFromTimeOfDay(int millisecondsSinceMidnight) {
  length_.SetPosition(millisecondsSinceMidnight / 1000);
  // A clamped time may leave the position where it was, with no reaction to
  // put the picker back on the value the length really has.
  if (length_.AtBound()) ApplyLength();
}

void BitrateModel::FileSizeFromNumber(int megabytes) {
  const int before = size_.Position();
  size_.SetPosition(megabytes);
  // As with the video text: a clamped number must not stay in the field.
  if (size_.Position() == before) observer_.ShowFileSize(before);
}

}  // namespace kv
