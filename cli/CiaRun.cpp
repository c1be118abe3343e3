// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Runs.h"
#include "common/core/Error.h"
#include "modules/cia/core/ConverterLines.h"
#include "modules/cia/core/Rates.h"
#include "modules/cia/core/UnitCatalogue.h"

namespace kvcli {
namespace {

// Unit names are unique across the catalogue, so a name alone finds its family.
std::uint16_t UnitNamed(const std::string& option, const std::string& name) {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  for (const std::uint16_t family : catalogue.Families())
    if (const std::uint16_t unit = catalogue.UnitNamed(family, name)) return unit;
  throw ArgumentError(option, "not a unit: " + name + " (kelvane-calc cia --help lists them)");
}

// A unit of the catalogue, or a Flow or Velocity unit written UNIT/TIMEUNIT.
struct NamedUnit {
  std::uint16_t unit = 0;
  std::optional<kv::RateUnit> rate;

  std::string Name() const { return rate ? kv::RateUnitName(*rate) : kv::UnitCatalogue::Instance().UnitName(unit); }
};

NamedUnit Named(const std::string& option, const std::string& name) {
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos) return {UnitNamed(option, name), std::nullopt};
  const kv::RateUnit rate{UnitNamed(option, name.substr(0, slash)), UnitNamed(option, name.substr(slash + 1))};
  if (!kv::RateOf(rate))
    throw ArgumentError(option, "not a rate: " + name + " (a Distance or Volume unit per a Time unit)");
  return {0, rate};
}

double Convert(double value, const NamedUnit& from, const NamedUnit& to) {
  if (from.rate && to.rate) return kv::ConvertRate(value, *from.rate, *to.rate);
  if (!from.rate && !to.rate) return kv::UnitCatalogue::Instance().Convert(value, from.unit, to.unit);
  throw kv::Error("Incompatible conversion types [" + from.Name() + ", " + to.Name() + "]");
}

// The units the list shows for `from`, in its order.
std::vector<NamedUnit> ListedUnits(const NamedUnit& from) {
  std::vector<NamedUnit> units;
  if (from.rate) {
    for (const kv::RateUnit& row : kv::RateRows(*from.rate)) units.push_back({0, row});
  } else {
    const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
    for (const std::uint16_t unit : catalogue.UnitsOf(catalogue.FamilyOf(from.unit)))
      units.push_back({unit, std::nullopt});
  }
  return units;
}

std::string FamilyOf(const NamedUnit& unit) {
  if (unit.rate) return kv::RateName(*kv::RateOf(*unit.rate));
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  return catalogue.FamilyName(catalogue.FamilyOf(unit.unit));
}

}  // namespace

Report RunCia(const CiaOptions& o, const kv::Separators& sep) {
  const NamedUnit from = Named("UNIT", o.unit);
  RequireNumber("VALUE", o.value, sep);
  Report report;
  if (!o.to.empty()) {
    const NamedUnit to = Named("--to", o.to);
    const double result = Convert(kv::ParseConverterValue(o.value, sep), from, to);
    report.lines.push_back(kv::ConverterNumber(result, !o.general, sep));
    report.json = {{"value", kv::ParseConverterValue(o.value, sep)},
                   {"unit", from.Name()},
                   {"to", to.Name()},
                   {"result", result}};
    return report;
  }
  report.lines = from.rate ? kv::BuildRateLines(o.value, *from.rate, !o.general, sep)
                           : kv::BuildConverterLines(o.value, from.unit, !o.general, sep);
  report.rightAligned = true;
  // The list ends in the window's note when a value overflows; the exit
  // status says so too, and JSON has no list to show it in.
  try {
    const double value = kv::ParseConverterValue(o.value, sep);
    report.json = {{"value", value}, {"unit", from.Name()}, {"family", FamilyOf(from)}};
    auto& rows = report.json["rows"] = nlohmann::ordered_json::array();
    for (const NamedUnit& unit : ListedUnits(from))
      rows.push_back(
          {{"unit", unit.Name()}, {"value", Convert(value, from, unit)}, {"chosen", unit.Name() == from.Name()}});
  } catch (const kv::Error& error) {
    report.json = nullptr;
    report.failures.push_back(error.what());
  }
  return report;
}

}  // namespace kvcli
