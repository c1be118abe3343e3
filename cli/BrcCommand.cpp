// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "common/core/DecimalText.h"
#include "common/core/NumberFormat.h"
#include "modules/brc/core/AudioChoice.h"
#include "modules/brc/core/BitrateModel.h"
#include "modules/brc/core/BitrateSettings.h"

namespace kvcli {
namespace {

using Model = kv::BitrateModel;

struct BrcOptions {
  int lock = Model::kLockNone;
  std::optional<std::string> video;
  std::optional<std::string> length;
  std::optional<int> size;
  kv::BitrateSettings settings;  // what the window starts with when nothing is stored
  int audioKbps = kv::kMpegAudioRatesKbps[9];
  int lengthMaxHours = 2;
};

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
    throw CLI::ValidationError("--video", "not a bitrate in Mbps: " + mbps);
  return static_cast<int>(std::min(std::round(value * 10000), 1e9));
}

// Whole seconds, or H:MM:SS as the length picker shows a length.
int LengthSeconds(const std::string& text) {
  unsigned hours = 0, minutes = 0, seconds = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%u:%2u:%2u%c", &hours, &minutes, &seconds, &end) == 3 &&
      minutes < 60 && seconds < 60 && hours < 100000)
    return static_cast<int>(hours * 3600 + minutes * 60 + seconds);
  if (!text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), ::isdigit))
    return std::stoi(text);
  throw CLI::ValidationError("--length", "not SECONDS or H:MM:SS: " + text);
}

std::string TimeOfDay(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

Report RunBrc(BrcOptions o, const kv::Separators& sep) {
  const struct {
    int lock;
    bool given;
    const char* option;
  } locked[] = {{Model::kLockVideo, o.video.has_value(), "--video"},
                {Model::kLockLength, o.length.has_value(), "--length"},
                {Model::kLockFileSize, o.size.has_value(), "--size"}};
  for (const auto& l : locked)
    if (l.lock == o.lock && l.given)
      throw CLI::ValidationError(l.option, "is what --lock computes: leave it out");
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
                  indent + shown.length.seconds + shown.length.secondsWord,
                  indent + shown.length.frames + " frames.",
                  "File size      " + kv::FormatGroupedInteger(shown.fileSize, sep) + " MB"};
  report.json = {{"videoMbps", model.VideoBitrate().Position() / 10000.0},
                 {"audioKbps", model.CalcBRA() / 1024},
                 {"lengthSeconds", model.Length().Position()},
                 {"frames", std::stoll(shown.length.frames)},
                 {"sizeMB", shown.fileSize}};
  return report;
}

}  // namespace

void AddBrcCommand(CLI::App& app, Context& context) {
  auto options = std::make_shared<BrcOptions>();
  CLI::App* brc = app.add_subcommand(
      "brc",
      "Video bitrate, length and file size of a video; the locked one is computed from the others");
  if (!context.Builds(brc->get_name())) return;
  const std::map<std::string, int> locks{
      {"video", Model::kLockVideo}, {"length", Model::kLockLength}, {"size", Model::kLockFileSize}};
  brc->add_option("--lock", options->lock, "Compute this quantity: video, length or size")
      ->transform(CLI::CheckedTransformer(locks))
      ->option_text("video|length|size");
  brc->add_option("--video", options->video, "Video bitrate in Mbps (kilo = 1024), such as 4.5")
      ->option_text("MBPS");
  brc->add_option("--length", options->length, "Running length as SECONDS or H:MM:SS")
      ->option_text("SECONDS|H:MM:SS");
  brc->add_option("--size", options->size, "File size in MB of 2^20 bytes")
      ->check(CLI::Range(0, 9999))
      ->option_text("MB");
  brc->add_option("--audio-streams", options->settings.audioStreams,
                  "Audio streams, 0 to 9 (default 1)")
      ->check(CLI::Range(0, kv::kMaxAudioStreams))
      ->option_text("N");
  const std::map<std::string, int> formats{{"mpeg", 0}, {"pcm", 1}};
  brc->add_option("--audio-format", options->settings.audioFormat, "mpeg or pcm (default mpeg)")
      ->transform(CLI::CheckedTransformer(formats, CLI::ignore_case))
      ->option_text("mpeg|pcm");
  brc->add_option("--audio-bitrate", options->audioKbps,
                  "Kbps per MPEG stream: 64 96 112 128 160 192 224 256 320 384 (default 384)")
      ->check(CLI::IsMember(
          std::vector<int>(kv::kMpegAudioRatesKbps.begin(), kv::kMpegAudioRatesKbps.end())))
      ->option_text("KBPS");
  brc->add_option("--fps", options->settings.fps,
                  "Frames per second for the frame count (default 25)")
      ->check(CLI::Range(1, 1000))
      ->option_text("N");
  // The window's options menu: the largest length and file size the bands reach.
  brc->add_option("--length-max", options->lengthMaxHours,
                  "Longest length in hours, 1 to 9 (default 2)")
      ->check(CLI::Range(1, 9))
      ->option_text("HOURS");
  brc->add_option("--size-max", options->settings.fileSizeMax,
                  "Largest file size in MB: 1024, 2048, ... 9216 (default 5120)")
      ->check(CLI::IsMember(std::vector<int>{1024, 2048, 3072, 4096, 5120, 6144, 7168, 8192, 9216}))
      ->option_text("MB");
  AddJsonFlag(*brc, context);
  brc->callback([options, &context] {
    options->settings.lengthMax = options->lengthMaxHours * 3600;
    context.report = RunBrc(*options, context.separators);
  });
}

}  // namespace kvcli
