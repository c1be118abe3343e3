// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "cli/OptionValues.h"
#include "cli/Runs.h"

namespace kvcli {

void AddBrcCommand(CLI::App& app, Context& context) {
  auto options = std::make_shared<BrcOptions>();
  CLI::App* brc = app.add_subcommand(
      "brc",
      "Video bitrate, length and file size of a video; the locked one is computed from the others");
  if (!context.Builds(brc->get_name())) return;
  brc->add_option("--lock", options->lock, "Compute this quantity: video, length or size")
      ->transform(CLI::CheckedTransformer(NameMap(kBrcLocks)))
      ->option_text("video|length|size");
  brc->add_option("--video", options->video, "Video bitrate in Mbps (kilo = 1024), such as 4.5")
      ->option_text("MBPS");
  brc->add_option("--length", options->length, "Running length as SECONDS or H:MM:SS")
      ->option_text("SECONDS|H:MM:SS");
  brc->add_option("--size", options->size, "File size in MB of 2^20 bytes")
      ->check(RangeOf(kBrcSizeRange))
      ->option_text("MB");
  brc->add_option("--audio-streams", options->settings.audioStreams, "Audio streams, 0 to 9 (default 1)")
      ->check(RangeOf(kBrcAudioStreamsRange))
      ->option_text("N");
  brc->add_option("--audio-format", options->settings.audioFormat, "mpeg or pcm (default mpeg)")
      ->transform(CLI::CheckedTransformer(NameMap(kBrcAudioFormats), CLI::ignore_case))
      ->option_text("mpeg|pcm");
  brc->add_option("--audio-bitrate", options->audioKbps,
                  "Kbps per MPEG stream: 64 96 112 128 160 192 224 256 320 384 (default 384)")
      ->check(CLI::IsMember(
          std::vector<int>(kv::kMpegAudioRatesKbps.begin(), kv::kMpegAudioRatesKbps.end())))
      ->option_text("KBPS");
  brc->add_option("--fps", options->settings.fps, "Frames per second for the frame count (default 25)")
      ->check(RangeOf(kBrcFpsRange))
      ->option_text("N");
  // The window's options menu: the largest length and file size the bands reach.
  brc->add_option("--length-max", options->lengthMaxHours, "Longest length in hours, 1 to 9 (default 2)")
      ->check(RangeOf(kBrcLengthMaxRange))
      ->option_text("HOURS");
  brc->add_option("--size-max", options->settings.fileSizeMax,
                  "Largest file size in MB: 1024, 2048, ... 9216 (default 5120)")
      ->check(CLI::IsMember(std::vector<int>(kBrcSizeMaxes.begin(), kBrcSizeMaxes.end())))
      ->option_text("MB");
  AddJsonFlag(*brc, context);
  brc->callback([options, &context] {
    options->settings.lengthMax = options->lengthMaxHours * 3600;
    context.report = RunBrc(*options, context.separators);
  });
}

}  // namespace kvcli
