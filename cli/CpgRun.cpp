// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "cli/Runs.h"
#include "modules/cpg/core/ChapterFile.h"
#include "modules/cpg/core/ChapterFormats.h"
#include "modules/cpg/core/ChapterList.h"

namespace kvcli {
namespace {

const kv::ChapterFormat& FormatWithExtension(const std::string& extension) {
  for (const kv::ChapterFormat& format : kv::ChapterFormats())
    if (format.extension == extension) return format;
  return kv::ChapterFormats().front();
}

}  // namespace

Report RunCpg(const CpgOptions& o) {
  const kv::ChapterPoints points = kv::GenerateChapterPoints(o.beginAt, o.interval, o.chapters, o.decimals);
  Report report;
  const std::vector<std::string> codes = kv::ChapterTimeCodes(points);
  auto& chapters = report.json["chapters"] = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < codes.size(); ++i)
    chapters.push_back({{"milliseconds", points.starts[i]}, {"time", codes[i]}});
  if (o.output.empty() && o.format.empty()) {
    report.lines = codes;
    return report;
  }
  // As Save does: a file name ending in a format's extension picks that format.
  const kv::ChapterFormat& format = o.format.empty() ? kv::ChapterFormatFor(o.output, 0)
                                                     : FormatWithExtension(o.format);
  const std::string bytes = format.bytes(points);
  report.json["format"] = format.extension;
  if (o.output.empty()) {
    report.bytes = bytes;
    return report;
  }
  kv::WriteChapterFile(o.output, bytes);
  report.json["file"] = o.output;
  return report;
}

}  // namespace kvcli
