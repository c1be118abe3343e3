// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/core/Separators.h"

namespace kvcli {

// What one subcommand found: the lines the window would show, and the same
// values as plain numbers for --json.
// - bytes, when not empty, is a file's content, printed as it is instead of lines;
// - rightAligned: the lines form the window's right-aligned result list, so
//   they are printed flush right, as it shows them;
// - failures are calculation or file errors met while the lines were made:
//   whatever was made is still printed, the messages go to standard error and
//   the exit status is 1. A JSON document left null has nothing to show;
// - printed: the subcommand printed its result itself as it went (pictures,
//   file by file), with this exit status; nothing else of the report is used.
struct Report {
  std::vector<std::string> lines;
  std::string bytes;
  bool rightAligned = false;
  nlohmann::ordered_json json;
  std::vector<std::string> failures;
  std::optional<int> printed;
};

// Shared by every subcommand: the regional separators of the text output,
// the --json switch and, once a subcommand has run, its report.
struct Context {
  // The subcommand named on the command line: only it gets its options, the
  // others stand in the help with their descriptions (building them all
  // took a good part of a run).
  std::string chosen;
  bool Builds(const std::string& command) const { return command == chosen; }

  kv::Separators separators;
  bool json = false;
  Report report;
};

}  // namespace kvcli
