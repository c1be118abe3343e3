// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kv {

class BitrateModel;
class IniFile;

// What the bitrate calculator keeps in the section "BRC": the three audio
// list indexes, the three positions, the four options and the lock.
struct BitrateSettings {
  int audioStreams = 1;   // list index = number of streams
  int audioFormat = 0;    // 0 MPEG, 1 PCM
  int audioBitrate = 9;   // index into the MPEG rates: 384 Kbps
  int videoBitrate = 45000;
  int videoMax = 1;
  int length = 3600;
  int fps = 25;
  int lengthMax = 7200;
  int fileSize = 4096;
  int fileSizeMax = 5120;
  int lockButton = 0;
  bool operator==(const BitrateSettings&) const = default;
};

// Missing keys read as the defaults above. So do stored options no range can
// be built from without showing wrong values: a frame rate below 1 or above
// 1000, a length maximum outside 1 s to a day (the picker shows a time of
// day), a size maximum outside 1 to 9999 MB (the size field holds four
// digits). List indexes, positions, "V-MAX" and the lock are read as stored.
BitrateSettings ReadBitrateSettings(const IniFile& file);
// In the order the section has always been written.
void WriteBitrateSettings(IniFile& file, const BitrateSettings& settings);

// Puts stored settings into a model in the order the calculator has always
// taken them (each option recalculating what the lock computes), the video
// read once more under the range its option gives, then runs every reaction
// once so that all the displays show the result. Where that
// start would leave values that the next start computes otherwise, the model
// starts from where the starts come to rest instead, so that a restart never
// changes what the user saw. Audio indexes outside their lists count as muted,
// no format and no rate. The first calculation error stops it, raised as
// kv::Error.
void StartBitrateModel(BitrateModel& model, const BitrateSettings& settings);

// A lock click or an option runs no correction, and can leave values that a
// start computes otherwise: then the model starts over from what it holds, so
// that what the user sees is what every later start shows. A model already at
// rest is left as it is. Errors as for StartBitrateModel.
void SettleBitrateModel(BitrateModel& model, int audioStreams, int audioFormat, int audioBitrate);

// What a model holds, with the audio lists' indexes (-1: no selection), in
// the form the section keeps.
BitrateSettings BitrateSettingsOf(const BitrateModel& model, int audioStreams, int audioFormat,
                                  int audioBitrate);

// The settings as the calculator holds them once started from `stored`:
// positions clamped and computed, audio indexes outside their lists as no
// selection. What a module whose panel is never made writes back: exactly
// what the panel would hold. Started from them, the calculator holds them
// again. A calculation error leaves the values where it stopped the start.
BitrateSettings StartedBitrateSettings(const BitrateSettings& stored);

}  // namespace kv
