// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/Runs.h"
#include "modules/cia/core/UnitCatalogue.h"

namespace kvcli {
namespace {

std::string UnitList() {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  std::string text = "Units by family (letter case does not matter):";
  for (const std::uint16_t family : catalogue.Families()) {
    text += "\n  " + catalogue.FamilyName(family) + ":";
    for (const std::uint16_t unit : catalogue.UnitsOf(family))
      text += " " + catalogue.UnitName(unit);
  }
  text += "\n  Flow: a Volume unit per a Time unit, such as Liters/Minutes"
          "\n  Velocity: a Distance unit per a Time unit, such as Kilometers/Hours";
  return text;
}

}  // namespace

void AddCiaCommand(CLI::App& app, Context& context) {
  auto options = std::make_shared<CiaOptions>();
  CLI::App* cia = app.add_subcommand("cia", "A value in every unit of its measurement family");
  if (!context.Builds(cia->get_name())) return;
  cia->add_option("VALUE", options->value, "The value, with the regional decimal separator")
      ->required();
  cia->add_option("UNIT", options->unit,
                  "Its unit, such as Meters or Fahrenheit, or a Flow or Velocity unit such as "
                  "Kilometers/Hours")
      ->required();
  cia->add_option("--to", options->to, "Print only the value converted into this unit")
      ->option_text("UNIT");
  cia->add_flag("--general", options->general,
                "Up to 15 significant digits instead of two decimals");
  AddJsonFlag(*cia, context);
  // Listed only when help is asked for: the catalogue is built on first use.
  cia->footer(std::function<std::string()>(UnitList));
  cia->callback([options, &context] { context.report = RunCia(*options, context.separators); });
}

}  // namespace kvcli
