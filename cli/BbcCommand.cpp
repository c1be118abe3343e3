// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/Runs.h"

namespace kvcli {

// Registers the bbc subcommand and ties its arguments to a BbcOptions that the parser fills. Once
// the subcommand has been parsed, the callback hands those options to RunBbc and leaves the report
// in context, which must therefore outlive the parse.
void AddBbcCommand(CLI::App& app, Context& context) {
  // Shared because the parser writes into these fields after this function has returned; the
  // callback's copy keeps them alive.
  auto options = std::make_shared<BbcOptions>();
  CLI::App* bbc = app.add_subcommand(
      "bbc", "A data size in all fourteen denominations from bit to exabyte (kilo = 1024)");
  if (!context.Builds(bbc->get_name())) return;
  auto* value =
      bbc->add_option("VALUE", options->value, "The quantity, with the regional decimal separator");
  auto* unit = bbc->add_option(
      "UNIT", options->unit,
      "Its denomination by name or abbreviation: bit, b, kilobyte, KB, ... (default bit)");
  bbc->add_flag("--general", options->general,
                "Up to 15 significant digits instead of two decimals");
  auto* files =
      bbc->add_option("--files", options->files, "Sum these files' sizes in bytes instead")
          ->expected(1, -1)
          ->option_text("FILE...");
  files->excludes(value)->excludes(unit);
  AddJsonFlag(*bbc, context);
  bbc->callback([options, &context] {
    // Neither argument is marked required, since either can stand in for the other; only here are
    // both known to be absent.
    if (options->value.empty() && options->files.empty())
      throw CLI::ValidationError("VALUE", "a quantity or --files is required");
    context.report = RunBbc(*options, context.separators, context.json);
  });
}

}  // namespace kvcli
