// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/Runs.h"

namespace kvcli {

void AddTboCommand(CLI::App& app, Context& context) {
  // The callbacks hold copies of this pointer, which keeps the options alive after this function
  // has returned.
  auto options = std::make_shared<TboOptions>();
  CLI::App* tbo =
      app.add_subcommand("tbo", "The time between two date-times, or a date-time moved by a count");
  // By now tbo is registered, so the help lists it even when its options are not built.
  if (!context.Builds(tbo->get_name())) return;
  tbo->require_subcommand(1);

  CLI::App* between = tbo->add_subcommand("between", "The time between T1 and T2 in seven units");
  between->add_option("T1", options->first, "A date-time: YYYY-MM-DD[THH:MM[:SS[.fff]]]")
      ->required();
  between->add_option("T2", options->second, "Another date-time")->required();
  AddJsonFlag(*between, context);
  between->callback(
      [options, &context] { context.report = RunBetween(*options, context.separators); });

  CLI::App* add =
      tbo->add_subcommand("add", "T moved by COUNT UNITs (months and years by the calendar)");
  add->add_option("T", options->first, "A date-time: YYYY-MM-DD[THH:MM[:SS[.fff]]]")->required();
  add->add_option("COUNT", options->second, "A whole number; negative moves back")->required();
  add->add_option("UNIT", options->unit, "seconds, minutes, hours, days, weeks, months or years")
      ->required();
  AddJsonFlag(*add, context);
  add->callback([options, &context] { context.report = RunAdd(*options); });
}

}  // namespace kvcli
