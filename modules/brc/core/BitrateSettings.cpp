// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/brc/core/BitrateSettings.h"

#include "common/core/IniFile.h"
#include "modules/brc/core/AudioChoice.h"
#include "modules/brc/core/BitrateModel.h"

namespace kv {

namespace {

const char* const kSection = "BRC";

int ReadWithin(const IniFile& file, const char* key, int min, int max, int def) {
  const int value = file.ReadInteger(kSection, key, def);
  return value >= min && value <= max ? value : def;
}

}  // namespace

BitrateSettings ReadBitrateSettings(const IniFile& file) {
  const BitrateSettings d;
  BitrateSettings s;
  s.audioStreams = file.ReadInteger(kSection, "AudioStreams", d.audioStreams);
  s.audioFormat = file.ReadInteger(kSection, "AudioFormat", d.audioFormat);
  s.audioBitrate = file.ReadInteger(kSection, "AudioBitrate", d.audioBitrate);
  s.videoBitrate = file.ReadInteger(kSection, "VideoBitrate", d.videoBitrate);
  s.videoMax = file.ReadInteger(kSection, "V-MAX", d.videoMax);
  s.length = file.ReadInteger(kSection, "Length", d.length);
  s.fps = ReadWithin(file, "FPS", 1, 1000, d.fps);
  s.lengthMax = ReadWithin(file, "L-MAX", 1, 86399, d.lengthMax);
  s.fileSize = file.ReadInteger(kSection, "FileSize", d.fileSize);
  s.fileSizeMax = ReadWithin(file, "S-MAX", 1, 9999, d.fileSizeMax);
  s.lockButton = file.ReadInteger(kSection, "LockButton", d.lockButton);
  return s;
}

void WriteBitrateSettings(IniFile& file, const BitrateSettings& s) {
  file.WriteInteger(kSection, "AudioStreams", s.audioStreams);
  file.WriteInteger(kSection, "AudioFormat", s.audioFormat);
  file.WriteInteger(kSection, "AudioBitrate", s.audioBitrate);
  file.WriteInteger(kSection, "VideoBitrate", s.videoBitrate);
  file.WriteInteger(kSection, "V-MAX", s.videoMax);
  file.WriteInteger(kSection, "Length", s.length);
  file.WriteInteger(kSection, "L-MAX", s.lengthMax);
  file.WriteInteger(kSection, "FPS", s.fps);
  file.WriteInteger(kSection, "FileSize", s.fileSize);
  file.WriteInteger(kSection, "S-MAX", s.fileSizeMax);
  file.WriteInteger(kSection, "LockButton", s.lockButton);
}

// Positions while their ranges are still those at creation (each option that
// sets a range comes after its position), the lock last so that nothing is
// computed before the four reactions run.
void StartBitrateModel(BitrateModel& model, const BitrateSettings& settings) {
  model.SetAudioStreams(settings.audioStreams);
  model.SetAudioFormat(AudioFormatAt(settings.audioFormat));
  model.SetAudioMpegRate(MpegAudioRateAt(settings.audioBitrate));
  model.tbVideoBitrate().SetPosition(settings.videoBitrate);
  model.SetPrefsVideoMax(settings.videoMax);
  model.tbLength().SetPosition(settings.length);
  model.SetPrefsFPS(settings.fps);
  model.SetPrefsLengthMax(settings.lengthMax);
  model.tbFileSize().SetPosition(settings.fileSize);
  model.SetPrefsFileSize(settings.fileSizeMax);
  model.SetPrefsCalcLock(settings.lockButton);
  model.cbAudioStreamsChange();
  model.tbVideoBitrateChange();
  model.tbLengthChange();
  model.tbFileSizeChange();
}

}  // namespace kv
