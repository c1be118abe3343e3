// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Output.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/Report.h"

namespace kvcli {
namespace {

// Characters, not bytes: a thousands separator may take several bytes in UTF-8.
std::size_t CharacterCount(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void Write(const std::string& text, std::FILE* to) { std::fwrite(text.data(), 1, text.size(), to); }

}  // namespace

// Written through C's streams: the C++ ones cost a run more to set up and
// use than printing its result takes.
int Print(const Context& context, std::FILE* out, std::FILE* err) {
  const Report& report = context.report;
  if (report.printed) return *report.printed;
  if (!context.json && !report.bytes.empty()) {
    Write(report.bytes, out);
  } else if (!context.json) {
    std::size_t width = 0;
    for (const std::string& line : report.lines) width = std::max(width, CharacterCount(line));
    std::string text;
    for (const std::string& line : report.lines) {
      if (report.rightAligned) text.append(width - CharacterCount(line), ' ');
      text += line;
      text += '\n';
    }
    Write(text, out);
  } else if (!report.json.is_null()) {
    // File names need not be UTF-8; JSON must be.
    Write(report.json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n', out);
  }
  // What is printed comes before the messages also when both go to one file.
  if (!report.failures.empty()) std::fflush(out);
  for (const std::string& failure : report.failures) Write("kelvane-calc: " + failure + '\n', err);
  return report.failures.empty() ? 0 : 1;
}

}  // namespace kvcli
