// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/Report.h"
#include "common/core/Separators.h"

namespace kvcli {

// The calculations behind the subcommands that also run as plain lines, past
// the argument parser, which lives in a library of its own: its stream set-up
// and run-time took a third of a short run's page faults. A calculation or
// file error raises kv::Error, an argument the calculator cannot take
// ArgumentError.

struct BbcOptions {
  std::string value;
  std::string unit = "bit";
  bool general = false;
  std::vector<std::string> files;
};
Report RunBbc(const BbcOptions& options, const kv::Separators& sep, bool json);

struct PqrOptions {
  std::vector<std::string> files;
  bool all = false;
};
Report ReadPictures(const PqrOptions& options, bool json, const kv::Separators& sep);

// The commonest lines, run without the parser: `bbc VALUE [UNIT]` and
// `pqr FILE...`, given the values after the subcommand's name, none of them
// an option. False, with the context untouched, for any other line or one
// the command refuses: the parser then reads the line from the start, so its
// messages and exit status are the only ones there are.
bool RunPlainBbc(const std::vector<std::string>& values, Context& context);
bool RunPlainPqr(const std::vector<std::string>& values, Context& context);

}  // namespace kvcli
