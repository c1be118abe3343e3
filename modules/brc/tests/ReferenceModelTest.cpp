// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "modules/brc/tests/BitrateModelFixture.h"
#include "modules/brc/tests/RandomSections.h"

namespace kv::test {
namespace {

// The bitrate calculator written down once more, straight from its rules and
// apart from the model's code, to run beside the model over random states.
// Two rules of this calculator go beyond the plain rules of the quantities and
// can be switched off: a locked quantity is computed from the bound a position
// shows where the value computed for it lay beyond its range (a video bitrate
// below the minimum or above the maximum, a length or size past its maximum),
// and a start, or an audio choice, that the next start would compute otherwise
// starts from where the starts come to rest. With both off, `departed` marks a quantity computed
// from such a hidden value, where the calculator's own rule gives another
// result, and StartIsAtRest whether a start needs the other.
class Reference {
 public:
  struct Rules {
    bool valuesInForce = true;
    bool startAtRest = true;
  };
  enum Which { kVideo, kLength, kSize };
  struct Position {
    int min, max, value;
    bool operator==(const Position&) const = default;
  };

  explicit Reference(Rules rules) : rules_(rules) {}

  Position pos[3] = {{100, 90000, 15000}, {1, 36000, 1}, {1, 9999, 1000}};
  double brv = 1, bra = 1, br = 1, len = 1, sz = 1;
  int lock = 0, videoMax = 0, lengthMax = 0, fileSizeMax = 0, fps = 0;
  int streams = 0, format = -1, rate = 0;  // format: 0 MPEG, 1 PCM, else none
  bool departed = false;
  bool beyond[3] = {false, false, false};  // the last computed value lay beyond the range

  // ---- the user's operations --------------------------------------------
  void Move(Which w, int value) { Set(w, value); }
  void LockClick(int button) {
    lock = button == lock ? 0 : button;
    Recalc();
  }
  void Streams(int s) {
    streams = s;
    StreamsChange();
    Settle();
  }
  void Format(int f) {
    format = f;
    FormatChange();
    Settle();
  }
  void Rate(int kbps) {
    rate = kbps;
    BitrateChange();
    Settle();
  }
  void VideoMax(int v) {
    videoMax = v;
    if (v == 1) {
      SetMin(kVideo, 0);
      SetMax(kVideo, 99999);
    } else if (v == 2) {
      SetMin(kVideo, 15000);
      SetMax(kVideo, 90000);
    }
    Recalc();
  }
  void LengthMax(int v) {
    lengthMax = v;
    SetMax(kLength, v);
    Recalc();
  }
  void FileSizeMax(int v) {
    fileSizeMax = v;
    SetMax(kSize, v);
    Recalc();
  }
  void Fps(int v) {
    fps = v;
    LengthChange();
  }
  void TimeOfDay(int milliseconds) {
    Set(kLength, milliseconds / 1000);
    if (AtMin(kLength) || AtMax(kLength)) LengthChange();
  }

  // ---- start-up from a section ---------------------------------------------
  void Start(const BitrateSettings& s) {
    if (!rules_.startAtRest) {
      StartOnce(s);
      return;
    }
    const BitrateSettings once = StartedOnce(s, rules_);
    BitrateSettings settled = once;
    for (int i = 0; i < 1000; ++i) {
      const BitrateSettings again = StartedOnce(settled, rules_);
      if (again == settled) break;
      settled = again;
    }
    StartOnce(settled == once ? s : settled);
  }

  // After an audio choice: where a start from what is held would compute
  // otherwise, the calculator starts over from it.
  void Settle() {
    BitrateSettings lists;
    lists.audioStreams = streams;
    lists.audioFormat = format;
    const auto* listed = std::find(std::begin(kRates), std::end(kRates), rate);
    lists.audioBitrate = listed == std::end(kRates) ? -1 : static_cast<int>(listed - kRates);
    const BitrateSettings held = Settings(lists);
    if (!rules_.startAtRest) {
      Reference start(rules_);
      departed = departed || StartedOnce(held, rules_, &start) != held || start.departed;
      return;
    }
    BitrateSettings settled = held;
    for (int i = 0; i < 1000; ++i) {
      const BitrateSettings again = StartedOnce(settled, rules_);
      if (again == settled) break;
      settled = again;
    }
    if (settled == held) return;
    // In place, as any start: one that fails leaves what it computed so far.
    *this = Reference(rules_);
    Start(held);
  }

  BitrateSettings Settings(const BitrateSettings& stored) const {
    BitrateSettings s = stored;
    const auto listed = [](int i, int count) { return i >= 0 && i < count ? i : -1; };
    s.audioStreams = listed(stored.audioStreams, 10);
    s.audioFormat = listed(stored.audioFormat, 2);
    s.audioBitrate = listed(stored.audioBitrate, 10);
    s.videoBitrate = pos[kVideo].value;
    s.videoMax = videoMax;
    s.length = pos[kLength].value;
    s.lengthMax = lengthMax;
    s.fps = fps;
    s.fileSize = pos[kSize].value;
    s.fileSizeMax = fileSizeMax;
    s.lockButton = lock;
    return s;
  }

  // The plain start, for `departed`: did it leave a state that starts otherwise?
  static bool StartIsAtRest(const BitrateSettings& s) {
    const Rules plain{false, false};
    Reference first(plain), second(plain);
    const BitrateSettings once = StartedOnce(s, plain, &first);
    const BitrateSettings twice = StartedOnce(once, plain, &second);
    return once == twice && !first.departed && !second.departed;
  }

 private:
  static constexpr double kMbps = 1048576.0;
  static constexpr int kRates[10] = {64, 96, 112, 128, 160, 192, 224, 256, 320, 384};

  static BitrateSettings StartedOnce(const BitrateSettings& s, Rules rules,
                                     Reference* used = nullptr) {
    Reference local(rules);
    Reference& r = used ? *used : local;
    try {
      r.StartOnce(s);
    } catch (const std::runtime_error&) {
    }
    return r.Settings(s);
  }

  void StartOnce(const BitrateSettings& s) {
    streams = s.audioStreams >= 0 && s.audioStreams <= 9 ? s.audioStreams : 0;
    format = s.audioFormat;
    rate = s.audioBitrate >= 0 && s.audioBitrate <= 9 ? kRates[s.audioBitrate] : 0;
    Set(kVideo, s.videoBitrate);
    VideoMax(s.videoMax);
    // The video read again under its option's range, so that a video set
    // beyond the range at creation comes back as set.
    Set(kVideo, s.videoBitrate);
    Set(kLength, s.length);
    Fps(s.fps);
    LengthMax(s.lengthMax);
    Set(kSize, s.fileSize);
    FileSizeMax(s.fileSizeMax);
    lock = s.lockButton;
    // The reactions below compute from the value each position shows: one
    // read at its value at creation ran no reaction and would otherwise still
    // stand for the 1.0 a new calculator starts with.
    brv = kMbps * (pos[kVideo].value / 10000.0);
    len = pos[kLength].value;
    sz = kMbps * (pos[kSize].value * 8.0);
    // So does the audio, chosen as read: the audio reaction computes before
    // it sets the audio bitrate where PCM caps the video and so moves it.
    bra = AudioBitrate();
    StreamsChange();
    VideoChange();
    LengthChange();
    SizeChange();
  }

  bool AtMin(Which w) const { return pos[w].value == pos[w].min; }
  bool AtMax(Which w) const { return pos[w].value == pos[w].max; }

  void React(Which w) {
    if (w == kVideo) VideoChange();
    if (w == kLength) LengthChange();
    if (w == kSize) SizeChange();
  }
  void Set(Which w, double value) {
    if (std::isnan(value)) throw std::runtime_error("Invalid floating point operation");
    const int v = static_cast<int>(std::clamp(value, double(pos[w].min), double(pos[w].max)));
    if (v == pos[w].value) return;
    pos[w].value = v;
    React(w);
  }
  void SetMax(Which w, int max) {
    if (max < pos[w].min) return;
    pos[w].max = max;
    Set(w, pos[w].value);
  }
  void SetMin(Which w, int min) {
    if (min > pos[w].max) return;
    pos[w].min = min;
    Set(w, pos[w].value);
  }

  // The value of `w` a locked quantity is computed from; `used` is false
  // where the value only passes through on the way to an overwritten result.
  double InForce(Which w, double value, double shown, bool used = true) {
    if (!beyond[w]) return value;
    if (used) departed = true;
    return rules_.valuesInForce ? shown : value;
  }

  void Recalc() {
    if (lock == 0) return;
    const double video =
        InForce(kVideo, brv, kMbps * (pos[kVideo].value / 10000.0), lock != 1);
    const double length = lock == 2 ? len : InForce(kLength, len, pos[kLength].value);
    const double size = lock == 3 ? sz : InForce(kSize, sz, kMbps * 8.0 * pos[kSize].value);
    br = bra + video;
    if (lock == 1) {
      if (length == 0)
        throw std::runtime_error(size == 0 ? "Invalid floating point operation"
                                           : "Floating point division by zero");
      br = size / length;
      brv = br - bra;
      const double p = std::trunc(brv / kMbps * 10000);
      beyond[kVideo] = brv < kMbps * (pos[kVideo].min / 10000.0) || p > pos[kVideo].max;
      Set(kVideo, p);
    } else if (lock == 2) {
      if (br == 0) {
        if (size == 0) throw std::runtime_error("Invalid floating point operation");
        len = 0;
      } else {
        len = size / br;
      }
      beyond[kLength] = std::nearbyint(len) > pos[kLength].max;
      Set(kLength, std::nearbyint(len));
    } else if (lock == 3) {
      sz = length * br;
      beyond[kSize] = std::trunc(sz / 8 / kMbps) > pos[kSize].max;
      Set(kSize, std::trunc(sz / 8 / kMbps));
    }
  }

  // A correction that would start again from exactly where one under way
  // started hands the computation back and forth without end: it is left out.
  void Correct(int tempLock, Which reaction) {
    const auto key = std::make_tuple(tempLock, int(reaction), pos[kVideo].value,
                                     pos[kLength].value, pos[kSize].value);
    if (running_.size() >= 64 || std::find(running_.begin(), running_.end(), key) != running_.end())
      return;
    const int saved = lock;
    running_.push_back(key);
    lock = tempLock;
    try {
      React(reaction);
    } catch (...) {
      lock = saved;
      running_.pop_back();
      throw;
    }
    lock = saved;
    running_.pop_back();
  }

  void VideoChange() {
    brv = kMbps * (pos[kVideo].value / 10000.0);
    beyond[kVideo] = false;
    Recalc();
    if (lock == 2 && AtMax(kLength))
      Correct(1, kLength);
    else if (lock == 3 && (AtMax(kSize) || AtMin(kSize)))
      Correct(1, kSize);
  }
  void LengthChange() {
    len = pos[kLength].value;
    beyond[kLength] = false;
    Recalc();
    if (lock == 1 && (AtMax(kVideo) || AtMin(kVideo)))
      Correct(2, kVideo);
    else if (lock == 3 && (AtMax(kSize) || AtMin(kSize)))
      Correct(2, kSize);
  }
  void SizeChange() {
    sz = kMbps * (pos[kSize].value * 8.0);
    beyond[kSize] = false;
    Recalc();
    if (lock == 1 && (AtMax(kVideo) || AtMin(kVideo)))
      Correct(3, kVideo);
    else if (lock == 2 && AtMax(kLength))
      Correct(3, kLength);
  }

  double AudioBitrate() const {
    const bool offered = std::find(std::begin(kRates), std::end(kRates), rate) != std::end(kRates);
    const int r = format == 0 ? (offered ? rate : 0) : format == 1 ? 1536 : 0;
    return 1024.0 * (streams * r);
  }
  void BitrateChange() {
    bra = AudioBitrate();
    Recalc();
  }
  void FormatChange() {
    if (format == 0) VideoMax(videoMax);
    if (format == 1) SetMax(kVideo, 89500);
    BitrateChange();
  }
  void StreamsChange() {
    if (streams >= 1) {
      FormatChange();
    } else {
      VideoMax(videoMax);
      bra = 0;
      Recalc();
    }
  }

  Rules rules_;
  std::vector<std::tuple<int, int, int, int, int>> running_;
};

// Runs an operation, giving the message of the error it raised, if any.
template <typename F>
std::optional<std::string> Failure(F&& operation) {
  try {
    operation();
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// One random operation, applied to the model and to references alike.
struct Operation {
  std::string what;
  std::function<void(BitrateModel&)> onModel;
  std::function<void(Reference&)> onReference;
};

Operation RandomOperation(RandomSections& r) {
  const int kind = r.Between(0, 11);
  switch (kind) {
    case 0: case 1: {
      const int v = r.Around(0, 99999, r.Chance(50) ? 100 : 5000);
      return {"video " + std::to_string(v), [v](BitrateModel& m) { m.VideoBitrate().SetPosition(v); },
              [v](Reference& x) { x.Move(Reference::kVideo, v); }};
    }
    case 2: case 3: {
      const int v = r.Around(1, 32400, 60);
      return {"length " + std::to_string(v), [v](BitrateModel& m) { m.Length().SetPosition(v); },
              [v](Reference& x) { x.Move(Reference::kLength, v); }};
    }
    case 4: {
      const int v = r.Chance(30) ? r.Between(0, 200) : r.Around(1, 9216, r.Chance(50) ? 10 : 100);
      return {"size " + std::to_string(v), [v](BitrateModel& m) { m.FileSizeFromNumber(v); },
              [v](Reference& x) { x.Move(Reference::kSize, v); }};
    }
    case 5: case 6: {
      const int b = r.Between(1, 3);
      return {"lock button " + std::to_string(b), [b](BitrateModel& m) { PressLock(m, b); },
              [b](Reference& x) { x.LockClick(b); }};
    }
    case 7: {
      const int s = r.Chance(40) ? 9 : r.Between(0, 9);
      return {"streams " + std::to_string(s), [s](BitrateModel& m) { m.SetAudioStreams(s); },
              [s](Reference& x) { x.Streams(s); }};
    }
    case 8: {
      const int f = r.Between(0, 1);
      return {"format " + std::to_string(f), [f](BitrateModel& m) { m.SetAudioFormat(AudioFormatAt(f)); },
              [f](Reference& x) { x.Format(f); }};
    }
    case 9: {
      const int k = MpegAudioRateAt(r.Between(0, 9));
      return {"MPEG rate " + std::to_string(k), [k](BitrateModel& m) { m.SetAudioMpegRate(k); },
              [k](Reference& x) { x.Rate(k); }};
    }
    case 10: {
      const int ms = r.Chance(20) ? r.Between(0, 86399999) : r.Around(0, 32400, 60) * 1000;
      return {"time of day " + std::to_string(ms),
              [ms](BitrateModel& m) { m.LengthFromTimeOfDay(ms); },
              [ms](Reference& x) { x.TimeOfDay(ms); }};
    }
    default: {
      switch (r.Between(0, 3)) {
        case 0: {
          const int v = r.Between(1, 2);
          return {"V-MAX " + std::to_string(v), [v](BitrateModel& m) { m.SetPrefsVideoMax(v); },
                  [v](Reference& x) { x.VideoMax(v); }};
        }
        case 1: {
          const int v = 3600 * r.Between(1, 9);
          return {"L-MAX " + std::to_string(v), [v](BitrateModel& m) { m.SetPrefsLengthMax(v); },
                  [v](Reference& x) { x.LengthMax(v); }};
        }
        case 2: {
          const int v = 1024 * r.Between(1, 9);
          return {"S-MAX " + std::to_string(v), [v](BitrateModel& m) { m.SetPrefsFileSize(v); },
                  [v](Reference& x) { x.FileSizeMax(v); }};
        }
        default: {
          const int v = r.OneOf({15, 24, 25, 29, 30});
          return {"FPS " + std::to_string(v), [v](BitrateModel& m) { m.SetPrefsFPS(v); },
                  [v](Reference& x) { x.Fps(v); }};
        }
      }
    }
  }
}

// Everything the model holds, as the reference holds it.
void ExpectSame(const BitrateModel& m, const Reference& x) {
  const BoundedPosition* positions[3] = {&m.VideoBitrate(), &m.Length(), &m.FileSize()};
  for (int w = 0; w < 3; ++w) {
    const Reference::Position p{positions[w]->Min(), positions[w]->Max(), positions[w]->Position()};
    EXPECT_EQ(p, x.pos[w]) << "position " << w << ": " << p.min << ".." << p.max << " at "
                           << p.value << ", reference " << x.pos[w].min << ".." << x.pos[w].max
                           << " at " << x.pos[w].value;
  }
  EXPECT_EQ(m.PrefsCalcLock(), x.lock);
  EXPECT_EQ(m.CalcBRV(), x.brv);
  EXPECT_EQ(m.CalcBRA(), x.bra);
  EXPECT_EQ(m.CalcBR(), x.br);
  EXPECT_EQ(m.CalcLength(), x.len);
  EXPECT_EQ(m.CalcSize(), x.sz);
}

// The model against the reference with this calculator's two rules, and
// against the plain rules as long as neither rule made a difference. Each run
// starts from a random section and goes on with random operations.
TEST(BitrateReference, TheModelDoesWhatItsRulesSay) {
  RandomSections random(4041);
  int departedRuns = 0, plainRuns = 0;
  for (int run = 0; run < 30000; ++run) {
    const BitrateSettings stored = random.Next();
    SCOPED_TRACE("run " + std::to_string(run) + " from " + testing::PrintToString(stored));
    RecordingObserver shown;
    BitrateModel model(shown);
    Reference reference({});
    Reference plain({false, false});
    const auto startError = Failure([&] { StartBitrateModel(model, stored); });
    EXPECT_EQ(startError, Failure([&] { reference.Start(stored); }));
    const auto plainStartError = Failure([&] { plain.Start(stored); });
    bool departed = !Reference::StartIsAtRest(stored) || plain.departed;
    ExpectSame(model, reference);
    if (!departed) {
      EXPECT_EQ(startError, plainStartError);
      ExpectSame(model, plain);
    }
    for (int step = 0; step < 40 && !HasFailure(); ++step) {
      const Operation op = RandomOperation(random);
      SCOPED_TRACE("step " + std::to_string(step) + ": " + op.what);
      const auto error = Failure([&] { op.onModel(model); });
      EXPECT_EQ(error, Failure([&] { op.onReference(reference); }));
      const auto plainStepError = Failure([&] { op.onReference(plain); });
      departed = departed || plain.departed;
      ExpectSame(model, reference);
      if (!departed) {
        EXPECT_EQ(error, plainStepError);
        ExpectSame(model, plain);
      }
    }
    (departed ? departedRuns : plainRuns)++;
    if (HasFailure()) break;
  }
  // Both kinds of run were met often: the random sections favour the corners,
  // where an audio choice under a lock often leaves what a start computes
  // otherwise, so the runs are many for the plain rules to be checked in
  // hundreds of them.
  EXPECT_GT(departedRuns, 3000);
  EXPECT_GT(plainRuns, 800);
}

}  // namespace
}  // namespace kv::test
