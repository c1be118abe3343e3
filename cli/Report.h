#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/core/Separators.h"

namespace kvcli {

// What one subcommand found: the lines the window would show, and the same
// values as plain numbers for --json.
// failure, when not empty, is a calculation error met after the lines were
// made: the lines are still printed as the window shows them, the exit status
// is 1, and JSON gives way to the message.
// rightAligned: the lines form the window's right-aligned result list, so
// they are printed flush right, as it shows them.
// bytes, when not empty, is a file's content printed as it is instead of lines.
struct Report {
  std::vector<std::string> lines;
  std::string bytes;
  bool rightAligned = false;
  nlohmann::ordered_json json;
  std::string failure;
};

// Shared by every subcommand: the regional separators of the text output,
// the --json switch and, once a subcommand has run, its report.
struct Context {
  kv::Separators separators;
  bool json = false;
  Report report;
};

}  // namespace kvcli
