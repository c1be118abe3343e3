// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/Runs.h"

namespace kvcli {

void AddCpgCommand(CLI::App& app, Context& context) {
  auto options = std::make_shared<CpgOptions>();
  CLI::App* cpg =
      app.add_subcommand("cpg", "Evenly spaced chapter time codes, the zero point first");
  if (!context.Builds(cpg->get_name())) return;
  cpg->add_option("--begin", options->beginAt, "First chapter after the zero point, in ms (default 4000)")
      ->check(RangeOf(kCpgBeginRange))
      ->option_text("MS");
  cpg->add_option("--interval", options->interval, "Distance between chapters, in ms (default 3000)")
      ->check(RangeOf(kCpgIntervalRange))
      ->option_text("MS");
  cpg->add_option("--chapters", options->chapters, "Lines in the list, the zero point included (default 10)")
      ->check(RangeOf(kCpgChaptersRange))
      ->option_text("N");
  cpg->add_option("--decimals", options->decimals, "Digits of the second's fraction (default 3)")
      ->check(RangeOf(kCpgDecimalsRange))
      ->option_text("D");
  cpg->add_option("--format", options->format,
                  "Write a chapter file: txt (time codes, CR LF), matroska (XML), ogm, ffmetadata "
                  "or timestamps (a video description's list)")
      ->transform(CLI::CheckedTransformer(NameMap(kCpgFormats), CLI::ignore_case))
      ->option_text("txt|matroska|ogm|ffmetadata|timestamps");
  cpg->add_option("-o,--output", options->output,
                  "Write the chapter file to FILE, whole or not at all; without --format its "
                  "extension (.xml, .ogm.txt, .ffmeta, .chapters.txt) picks the format, else txt")
      ->option_text("FILE");
  AddJsonFlag(*cpg, context);
  cpg->callback([options, &context] { context.report = RunCpg(*options); });
}

}  // namespace kvcli
