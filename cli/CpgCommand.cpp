// SPDX-License-Identifier: GPL-3.0-or-later
#include <map>
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "modules/cpg/core/ChapterFile.h"
#include "modules/cpg/core/ChapterFormats.h"
#include "modules/cpg/core/ChapterList.h"

namespace kvcli {
namespace {

// The window's ranges and start values.
struct CpgOptions {
  int beginAt = 4000;
  int interval = 3000;
  // Counts the zero point, so the default 10 leaves nine chapters after it: with the other
  // defaults they run from 4000 to 4000 + 8 * 3000 = 28000 ms.
  int chapters = 10;
  int decimals = 3;
  std::string format;  // an extension of the chapter formats; empty: the list, or by -o's name
  std::string output;
};

// The --format names and the extensions of the chapter formats they stand for.
const std::map<std::string, std::string> kFormatNames{{"txt", "txt"},
                                                      {"matroska", "xml"},
                                                      {"ogm", "ogm.txt"},
                                                      {"ffmetadata", "ffmeta"},
                                                      {"timestamps", "chapters.txt"}};

// An extension that matches no format quietly yields the first one, so the extensions in
// kFormatNames must be kept equal to those of the chapter formats.
const kv::ChapterFormat& FormatWithExtension(const std::string& extension) {
  for (const kv::ChapterFormat& format : kv::ChapterFormats())
    if (format.extension == extension) return format;
  return kv::ChapterFormats().front();
}

Report RunCpg(const CpgOptions& o) {
  const kv::ChapterPoints points =
      kv::GenerateChapterPoints(o.beginAt, o.interval, o.chapters, o.decimals);
  Report report;
  const std::vector<std::string> codes = kv::ChapterTimeCodes(points);
  // A reference into report.json. The "format" and "file" keys are added only after the loop,
  // because ordered_json stores its members in a vector and a new key may move this array.
  auto& chapters = report.json["chapters"] = nlohmann::ordered_json::array();
  // Pairs the two lists by index, which relies on there being a start for each time code.
  for (std::size_t i = 0; i < codes.size(); ++i)
    chapters.push_back({{"milliseconds", points.starts[i]}, {"time", codes[i]}});
  // With neither option the result is the plain list, and the JSON gets no "format" key.
  if (o.output.empty() && o.format.empty()) {
    report.lines = codes;
    return report;
  }
  // As Save does: a file name ending in a format's extension picks that format.
  const kv::ChapterFormat& format =
      o.format.empty() ? kv::ChapterFormatFor(o.output, 0) : FormatWithExtension(o.format);
  const std::string bytes = format.bytes(points);
  report.json["format"] = format.extension;
  if (o.output.empty()) {
    // Print sends these bytes out unchanged, with no line feed added; with --json it prints the
    // document and leaves them out.
    report.bytes = bytes;
    return report;
  }
  // Comes before the "file" key, so a write that throws never yields a report naming the file.
  // After success a run without --json prints nothing, as neither lines nor bytes are set.
  kv::WriteChapterFile(o.output, bytes);
  report.json["file"] = o.output;
  return report;
}

}  // namespace

void AddCpgCommand(CLI::App& app, Context& context) {
  auto options = std::make_shared<CpgOptions>();
  CLI::App* cpg =
      app.add_subcommand("cpg", "Evenly spaced chapter time codes, the zero point first");
  if (!context.Builds(cpg->get_name())) return;
  cpg->add_option("--begin", options->beginAt,
                  "First chapter after the zero point, in ms (default 4000)")
      ->check(CLI::Range(0, 30000))
      ->option_text("MS");
  cpg->add_option("--interval", options->interval,
                  "Distance between chapters, in ms (default 3000)")
      ->check(CLI::Range(0, 30000))
      ->option_text("MS");
  // Even the largest values stay far inside int: 30000 + 95 * 30000 = 2880000 ms.
  cpg->add_option("--chapters", options->chapters,
                  "Lines in the list, the zero point included (default 10)")
      ->check(CLI::Range(1, 97))
      ->option_text("N");
  cpg->add_option("--decimals", options->decimals, "Digits of the second's fraction (default 3)")
      ->check(CLI::Range(0, 3))
      ->option_text("D");
  // The transform stores the extension, not the name: "matroska" reaches RunCpg as "xml".
  cpg->add_option("--format", options->format,
                  "Write a chapter file: txt (time codes, CR LF), matroska (XML), ogm, ffmetadata "
                  "or timestamps (a video description's list)")
      ->transform(CLI::CheckedTransformer(kFormatNames, CLI::ignore_case))
      ->option_text("txt|matroska|ogm|ffmetadata|timestamps");
  cpg->add_option("-o,--output", options->output,
                  "Write the chapter file to FILE, whole or not at all; without --format its "
                  "extension (.xml, .ogm.txt, .ffmeta, .chapters.txt) picks the format, else txt")
      ->option_text("FILE");
  AddJsonFlag(*cpg, context);
  cpg->callback([options, &context] { context.report = RunCpg(*options); });
}

}  // namespace kvcli
