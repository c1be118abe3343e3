// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/Arguments.h"
#include "cli/Runs.h"
#include "common/core/DecimalText.h"
#include "common/core/NumberFormat.h"
#include "modules/brc/core/AudioChoice.h"
#include "modules/brc/core/BitrateModel.h"
#include "modules/brc/core/BitrateSettings.h"

namespace kvcli {
namespace {

using Model = kv::BitrateModel;

// Keeps the last of everything the model shows, as the panel's controls do.
struct Displays : kv::BitrateObserver {
  std::string videoText;
  kv::LengthDisplay length;
  int fileSize = 0;
  void ShowTrack(kv::Track, int, int, int) override {}
  void ShowVideoBitrateText(const std::string& text) override { videoText = text; }
  void ShowLength(const kv::LengthDisplay& display) override { length = display; }
  void ShowFileSize(int megabytes) override { fileSize = megabytes; }
  void ShowCalcLock(int) override {}
  void ShowAudioAvailable(bool) override {}
  void ShowAudioFormat(kv::AudioFormat) override {}
};

// Mbps with a full stop, as the video bitrate text is always written, to the
// position's 1/10000 Mbps.
int VideoPosition(const std::string& mbps) {
  double value = 0;
  if (kv::ReadDecimal(mbps, kv::Separators{".", ""}, value).error != std::errc{} || value < 0)
    throw ArgumentError("--video", "not a bitrate in Mbps: " + mbps);
  return static_cast<int>(std::min(std::round(value * 10000), 1e9));
}

// Whole seconds, or H:MM:SS as the length picker shows a length.
int LengthSeconds(const std::string& text) {
  unsigned hours = 0, minutes = 0, seconds = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%u:%2u:%2u%c", &hours, &minutes, &seconds, &end) == 3 && minutes < 60 &&
      seconds < 60 && hours < 100000)
    return static_cast<int>(hours * 3600 + minutes * 60 + seconds);
  if (!text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), ::isdigit)) return std::stoi(text);
  throw ArgumentError("--length", "not SECONDS or H:MM:SS: " + text);
}

std::string TimeOfDay(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace

Report RunBrc(BrcOptions o, const kv::Separators& sep) {
  const struct {
    int lock;
    bool given;
    const char* option;
  } locked[] = {{Model::kLockVideo, o.video.has_value(), "--video"},
                {Model::kLockLength, o.length.has_value(), "--length"},
                {Model::kLockFileSize, o.size.has_value(), "--size"}};
  for (const auto& l : locked)
    if (l.lock == o.lock && l.given) throw ArgumentError(l.option, "is what --lock computes: leave it out");
  o.settings.audioBitrate = kv::MpegAudioRateIndex(o.audioKbps);

  Displays shown;
  Model model(shown);
  kv::StartBitrateModel(model, o.settings);
  // Then as a user goes: the lock, then the quantities from the top band down.
  if (o.lock != Model::kLockNone) {
    model.Lock(static_cast<Model::Quantity>(o.lock));
    model.Settle();
  }
  if (o.video) model.VideoBitrate().SetPosition(VideoPosition(*o.video));
  if (o.length) model.Length().SetPosition(LengthSeconds(*o.length));
  if (o.size) model.FileSizeFromNumber(*o.size);

  Report report;
  const std::string indent(15, ' ');
  report.lines = {"Video bitrate  " + shown.videoText + " Mbps",
                  "Length         " + TimeOfDay(shown.length.timeOfDaySeconds),
                  indent + shown.length.seconds + shown.length.secondsWord, indent + shown.length.frames + " frames.",
                  "File size      " + kv::FormatGroupedInteger(shown.fileSize, sep) + " MB"};
  report.json = {{"videoMbps", model.VideoBitrate().Position() / 10000.0},
                 {"audioKbps", model.CalcBRA() / 1024},
                 {"lengthSeconds", model.Length().Position()},
                 {"frames", std::stoll(shown.length.frames)},
                 {"sizeMB", shown.fileSize}};
  return report;
}

}  // namespace kvcli
