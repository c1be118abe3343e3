// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/Report.h"
#include "common/core/Separators.h"
#include "modules/brc/core/AudioChoice.h"
#include "modules/brc/core/BitrateModel.h"
#include "modules/brc/core/BitrateSettings.h"

namespace kvcli {

// The calculations behind the subcommands, shared by the program's own line
// reader and the argument parser's library, which the program loads only for
// help, the version and the lines its reader leaves to it. A calculation or
// file error raises kv::Error, an argument the calculator cannot take
// ArgumentError.

struct BbcOptions {
  std::string value;
  std::string unit = "bit";
  bool general = false;
  std::vector<std::string> files;
};
Report RunBbc(const BbcOptions& options, const kv::Separators& sep, bool json);

struct BrcOptions {
  int lock = kv::BitrateModel::kLockNone;
  std::optional<std::string> video;
  std::optional<std::string> length;
  std::optional<int> size;
  kv::BitrateSettings settings;  // what the window starts with when nothing is stored
  int audioKbps = kv::kMpegAudioRatesKbps[9];
  int lengthMaxHours = 2;
};
Report RunBrc(BrcOptions options, const kv::Separators& sep);

struct CiaOptions {
  std::string value;
  std::string unit;
  std::string to;
  bool general = false;
};
Report RunCia(const CiaOptions& options, const kv::Separators& sep);

// The window's ranges and start values.
struct CpgOptions {
  int beginAt = 4000;
  int interval = 3000;
  int chapters = 10;
  int decimals = 3;
  std::string format;  // an extension of the chapter formats; empty: the list, or by -o's name
  std::string output;
};
Report RunCpg(const CpgOptions& options);

struct TboOptions {
  std::string first, second;  // between: T1 T2; add: T COUNT
  std::string unit;
};
Report RunBetween(const TboOptions& options, const kv::Separators& sep);
Report RunAdd(const TboOptions& options);

// Reads the pictures one by one and prints each one's lines, or with json
// its element of the document's array, as soon as it is read, holding
// nothing of the files before it; the messages about files that could not be
// read follow on err. Stops at the first file after the output was closed.
// The exit status: 1 when a file could not be read or the output not written.
int PrintPictures(std::span<const char* const> files, bool all, bool json, const kv::Separators& sep, std::FILE* out,
                  std::FILE* err);

}  // namespace kvcli
