// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "common/core/Error.h"
#include "modules/cia/core/ConverterLines.h"
#include "modules/cia/core/UnitCatalogue.h"

namespace kvcli {
namespace {

// Registers the cia subcommand, which converts a value into one named unit or into all units of
// its family. The callback gives the parsed options and the regional separators to RunCia, which
// finds the units in the shared catalogue and then takes one of two paths: a single number for
// --to, or a list with matching JSON rows. The value stays text until RunCia, because reading it
// needs the separators. UnitList draws the help's footer from the same catalogue.
struct CiaOptions {
  std::string value;
  std::string unit;
  // Empty selects the list of the whole family.
  std::string to;
  bool general = false;
};

bool SameLetters(std::string_view a, std::string_view b) {
  // Sizes are compared first, since this form of std::equal would otherwise read past the end of a
  // shorter b. The casts are needed because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Unit names are unique across the catalogue, so a name alone finds its family.
std::uint16_t UnitNamed(const std::string& option, const std::string& name) {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  for (const std::uint16_t family : catalogue.Families())
    for (const std::uint16_t unit : catalogue.UnitsOf(family))
      if (SameLetters(catalogue.UnitName(unit), name)) return unit;
  throw CLI::ValidationError(option,
                             "not a unit: " + name + " (kelvane-calc cia --help lists them)");
}

Report RunCia(const CiaOptions& o, const kv::Separators& sep) {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  // Looked up before the value is checked, so with both wrong the unit is the one reported.
  const std::uint16_t from = UnitNamed("UNIT", o.unit);
  RequireNumber("VALUE", o.value, sep);
  Report report;
  if (!o.to.empty()) {
    const std::uint16_t to = UnitNamed("--to", o.to);
    // A kv::Error raised here is not caught in this function: the run ends with the message and
    // status 1, without a report. The list path below keeps its lines instead.
    const double result = catalogue.Convert(kv::ParseConverterValue(o.value, sep), from, to);
    // The flag asks for two decimals, hence the negation. It shapes only the text; the JSON
    // carries the unrounded result.
    report.lines.push_back(kv::ConverterNumber(result, !o.general, sep));
    report.json = {{"value", kv::ParseConverterValue(o.value, sep)},
                   {"unit", catalogue.UnitName(from)},
                   {"to", catalogue.UnitName(to)},
                   {"result", result}};
    return report;
  }
  report.lines = kv::BuildConverterLines(o.value, from, !o.general, sep);
  // Makes Print pad each line to the widest one: beside a line of 8 characters, one of 5 gets 3
  // spaces in front.
  report.rightAligned = true;
  // The list ends in the window's note when a value overflows; the exit
  // status says so too, and JSON has no list to show it in.
  try {
    const double value = kv::ParseConverterValue(o.value, sep);
    const std::uint16_t family = catalogue.FamilyOf(from);
    report.json = {{"value", value},
                   {"unit", catalogue.UnitName(from)},
                   {"family", catalogue.FamilyName(family)}};
    // A reference into report.json, so the document must not be reassigned or given new keys while
    // the loop fills the rows.
    auto& rows = report.json["rows"] = nlohmann::ordered_json::array();
    for (const std::uint16_t unit : catalogue.UnitsOf(family))
      rows.push_back({{"unit", catalogue.UnitName(unit)},
                      {"value", catalogue.Convert(value, from, unit)},
                      {"chosen", unit == from}});
  } catch (const kv::Error& error) {
    // Drops rows already added, so no partial document is printed: Print skips a null one. The
    // failure entry makes the exit status 1.
    report.json = nullptr;
    report.failures.push_back(error.what());
  }
  return report;
}

std::string UnitList() {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  std::string text = "Units by family (letter case does not matter):";
  for (const std::uint16_t family : catalogue.Families()) {
    text += "\n  " + catalogue.FamilyName(family) + ":";
    for (const std::uint16_t unit : catalogue.UnitsOf(family))
      text += " " + catalogue.UnitName(unit);
  }
  return text;
}

}  // namespace

void AddCiaCommand(CLI::App& app, Context& context) {
  // Shared with the callback, because the options are filled in and used only after this function
  // returns.
  auto options = std::make_shared<CiaOptions>();
  CLI::App* cia = app.add_subcommand("cia", "A value in every unit of its measurement family");
  if (!context.Builds(cia->get_name())) return;
  cia->add_option("VALUE", options->value, "The value, with the regional decimal separator")
      ->required();
  cia->add_option("UNIT", options->unit, "Its unit, such as Meters or Fahrenheit")->required();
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
