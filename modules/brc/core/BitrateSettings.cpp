// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/brc/core/BitrateSettings.h"

#include <cstddef>
#include <string>

#include "common/core/Error.h"
#include "common/core/SettingsSection.h"
#include "modules/brc/core/AudioChoice.h"
#include "modules/brc/core/BitrateModel.h"

namespace kv {

namespace {

// Carries the calculator's settings between an ini section, a plain struct and a live model. The
// reader fills the struct, StartBitrateModel pushes it through a model whose reactions clamp and
// recompute, and BitrateSettingsOf collects the outcome for the writer. StartedBitrateSettings
// does the middle stretch on a temporary model with no display. Reader and writer spell the key
// names separately, so a key renamed in one must be renamed in the other, or its stored value
// reads as the default.
const char* const kSection = "BRC";

// In the order the section has always been written; the ranges are those
// ReadBitrateSettings tells of.
const SettingKey<BitrateSettings> kKeys[] = {
    {"AudioStreams", &Field<&BitrateSettings::audioStreams>},
    {"AudioFormat", &Field<&BitrateSettings::audioFormat>},
    {"AudioBitrate", &Field<&BitrateSettings::audioBitrate>},
    {"VideoBitrate", &Field<&BitrateSettings::videoBitrate>},
    {"V-MAX", &Field<&BitrateSettings::videoMax>},
    {"Length", &Field<&BitrateSettings::length>},
    {"L-MAX", &Field<&BitrateSettings::lengthMax>, 1, 86399, OutOfRange::kFallback},
    {"FPS", &Field<&BitrateSettings::fps>, 1, 1000, OutOfRange::kFallback},
    {"FileSize", &Field<&BitrateSettings::fileSize>},
    {"S-MAX", &Field<&BitrateSettings::fileSizeMax>, 1, 9999, OutOfRange::kFallback},
    {"LockButton", &Field<&BitrateSettings::lockButton>},
};

// A list index, or -1 (no selection) for one the list does not hold.
int ListIndex(int index, std::size_t count) {
  // With a count of 2, indexes 0 and 1 are kept, while 2 and -3 both give -1.
  return index >= 0 && static_cast<std::size_t>(index) < count ? index : -1;
}

// Every display a start shows, dropped: only the values matter here.
class UnshownModel : public BitrateObserver {
  void ShowTrack(Track, int, int, int) override {}
  void ShowVideoBitrateText(const std::string&) override {}
  void ShowLength(const LengthDisplay&) override {}
  void ShowFileSize(int) override {}
  void ShowCalcLock(int) override {}
  void ShowAudioAvailable(bool) override {}
  void ShowAudioFormat(AudioFormat) override {}
};

// From a model as new: positions while their ranges are still those at
// creation (each option that sets a range comes after its position), the lock
// last so that nothing is computed before the four reactions run, and those
// compute from the positions read, moved or not, and from the audio read.
// The video is read once more under the range its option gives: clamped to
// the range at creation alone, a video the user set beyond 100 to 90000
// would come back changed, and since every audio choice, lock click and
// option starts over where a start would compute otherwise, it would change
// without being touched.
void StartOnce(BitrateModel& model, const BitrateSettings& settings) {
  model.Reset();
  model.RestoreAudio(settings.audioStreams, AudioFormatAt(settings.audioFormat),
                     MpegAudioRateAt(settings.audioBitrate));
  model.VideoBitrate().SetPosition(settings.videoBitrate);
  model.SetPrefsVideoMax(settings.videoMax);
  model.VideoBitrate().SetPosition(settings.videoBitrate);
  model.Length().SetPosition(settings.length);
  model.SetPrefsFPS(settings.fps);
  model.SetPrefsLengthMax(settings.lengthMax);
  model.FileSize().SetPosition(settings.fileSize);
  model.SetPrefsFileSize(settings.fileSizeMax);
  model.SetPrefsCalcLock(settings.lockButton);
  model.TakePositions();
  // Positions that neither moved nor changed range were never shown yet.
  model.ShowTracks();
  model.ApplyAudio();
  model.ApplyVideoBitrate();
  model.ApplyLength();
  model.ApplyFileSize();
}

// What a model started once from `stored` holds, a calculation error leaving
// the values where it stopped the start.
BitrateSettings StartedOnce(const BitrateSettings& stored) {
  UnshownModel unshown;
  BitrateModel model(unshown);
  try {
    StartOnce(model, stored);
  } catch (const Error&) {
    // Reported when a panel starts from these values.
  }
  return BitrateSettingsOf(model, ListIndex(stored.audioStreams, kMaxAudioStreams + 1),
                           ListIndex(stored.audioFormat, 2),
                           ListIndex(stored.audioBitrate, kMpegAudioRatesKbps.size()));
}

// One start can leave a state that the next start computes differently: a
// correction stops a computed quantity at its bound and computes the moved one
// back from it, rounded or truncated, and from that value the next start
// computes the first one a step short (under lock 1 with the video stuck at
// its minimum, each start can take a megabyte off the size). Starting again
// from what each start leaves ends at a state that starts as itself. For the
// rates the lists offer such a walk takes well under a hundred starts of a few
// microseconds each; the limit only guards against a state that never settles.
BitrateSettings SettledFrom(BitrateSettings started) {
  constexpr int kMaxStarts = 1000;
  for (int start = 0; start < kMaxStarts; ++start) {
    const BitrateSettings again = StartedOnce(started);
    if (again == started) break;
    started = again;
  }
  return started;
}

}  // namespace

BitrateSettings ReadBitrateSettings(const IniFile& file) { return ReadSection<BitrateSettings>(file, kSection, kKeys); }

void WriteBitrateSettings(IniFile& file, const BitrateSettings& settings) {
  WriteSection<BitrateSettings>(file, kSection, kKeys, settings);
}

BitrateSettings BitrateSettingsOf(const BitrateModel& model, int audioStreams, int audioFormat,
                                  int audioBitrate) {
  BitrateSettings s;
  s.audioStreams = audioStreams;
  s.audioFormat = audioFormat;
  s.audioBitrate = audioBitrate;
  s.videoBitrate = model.VideoBitrate().Position();
  s.videoMax = model.PrefsVideoMax();
  s.length = model.Length().Position();
  s.lengthMax = model.PrefsLengthMax();
  s.fps = model.PrefsFPS();
  s.fileSize = model.FileSize().Position();
  s.fileSizeMax = model.PrefsFileSize();
  s.lockButton = model.PrefsCalcLock();
  return s;
}

BitrateSettings StartedBitrateSettings(const BitrateSettings& stored) {
  return SettledFrom(StartedOnce(stored));
}

void SettleBitrateModel(BitrateModel& model, int audioStreams, int audioFormat, int audioBitrate) {
  const BitrateSettings held = BitrateSettingsOf(model, audioStreams, audioFormat, audioBitrate);
  if (StartedBitrateSettings(held) != held) StartBitrateModel(model, held);
}

// A section whose start is already at rest starts as it always has.
void StartBitrateModel(BitrateModel& model, const BitrateSettings& stored) {
  const BitrateSettings once = StartedOnce(stored);
  const BitrateSettings settled = SettledFrom(once);
  StartOnce(model, settled == once ? stored : settled);
}

}  // namespace kv
