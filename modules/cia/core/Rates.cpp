// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cia/core/Rates.h"

#include <cmath>
#include <span>
#include <string_view>

#include "common/core/Error.h"
#include "modules/cia/core/UnitCatalogue.h"

namespace kv {
namespace {

struct UsualLine {
  std::string_view unit;
  std::string_view per;
};

// The lines flow and speed converters commonly offer: the SI units, litres
// and gallons per minute for pumps, cubic feet per minute for air, knots for
// ships and aircraft.
constexpr std::array<UsualLine, 8> kUsualFlow{{
    {"CubicMeters", "Seconds"},
    {"CubicMeters", "Hours"},
    {"Liters", "Seconds"},
    {"Liters", "Minutes"},
    {"FluidGallons", "Minutes"},
    {"UKGallons", "Minutes"},
    {"CubicFeet", "Seconds"},
    {"CubicFeet", "Minutes"},
}};

constexpr std::array<UsualLine, 5> kUsualVelocity{{
    {"Meters", "Seconds"},
    {"Kilometers", "Hours"},
    {"Miles", "Hours"},
    {"NauticalMiles", "Hours"},
    {"Feet", "Seconds"},
}};

struct RateDefinition {
  std::string_view name;
  std::string_view family;
  std::span<const UsualLine> usual;
};

// In the order of the enumeration.
constexpr std::array<RateDefinition, 2> kDefinitions{{
    {"Flow", "Volume", kUsualFlow},
    {"Velocity", "Distance", kUsualVelocity},
}};

const RateDefinition& Definition(Rate rate) { return kDefinitions[static_cast<std::size_t>(rate)]; }

std::uint16_t TimeFamily() { return UnitCatalogue::Instance().FamilyNamed("Time"); }

const std::vector<RateUnit>& UsualRows(Rate rate) {
  static const std::array<std::vector<RateUnit>, kRates.size()> rows = [] {
    const UnitCatalogue& catalogue = UnitCatalogue::Instance();
    std::array<std::vector<RateUnit>, kRates.size()> resolved;
    for (const Rate r : kRates)
      for (const UsualLine& line : Definition(r).usual)
        resolved[static_cast<std::size_t>(r)].push_back(
            {catalogue.UnitNamed(RateFamily(r), line.unit), catalogue.UnitNamed(TimeFamily(), line.per)});
    return resolved;
  }();
  return rows[static_cast<std::size_t>(rate)];
}

}  // namespace

std::string RateName(Rate rate) { return std::string(Definition(rate).name); }

std::uint16_t RateFamily(Rate rate) { return UnitCatalogue::Instance().FamilyNamed(Definition(rate).family); }

std::uint16_t RateStartUnit(Rate rate) { return UsualRows(rate).front().unit; }

std::optional<Rate> RateOf(RateUnit unit) {
  const UnitCatalogue& catalogue = UnitCatalogue::Instance();
  if (catalogue.FamilyOf(unit.per) != TimeFamily()) return std::nullopt;
  for (const Rate rate : kRates)
    if (catalogue.FamilyOf(unit.unit) == RateFamily(rate)) return rate;
  return std::nullopt;
}

std::string RateUnitName(RateUnit unit) {
  const UnitCatalogue& catalogue = UnitCatalogue::Instance();
  return catalogue.UnitName(unit.unit) + "/" + catalogue.UnitName(unit.per);
}

double ConvertRate(double value, RateUnit from, RateUnit to) {
  const std::optional<Rate> rate = RateOf(from);
  if (!rate || rate != RateOf(to))
    throw Error("Incompatible conversion types [" + RateUnitName(from) + ", " + RateUnitName(to) + "]");
  // Both families hold factor units only, so one factor takes the value
  // across; worked out first, it leaves the double range only where the
  // result itself does.
  const UnitCatalogue& catalogue = UnitCatalogue::Instance();
  const double factor = catalogue.Convert(1, from.unit, to.unit) * catalogue.Convert(1, to.per, from.per);
  const double result = value * factor;
  if (!std::isfinite(result)) throw Error("Floating point overflow");
  return result;
}

std::vector<RateUnit> RateRows(RateUnit typed) {
  const std::optional<Rate> rate = RateOf(typed);
  if (!rate) return {};
  std::vector<RateUnit> rows;
  for (const RateUnit& usual : UsualRows(*rate))
    if (usual.unit != typed.unit) rows.push_back(usual);
  for (const std::uint16_t per : UnitCatalogue::Instance().UnitsOf(TimeFamily()))
    rows.push_back({typed.unit, per});
  return rows;
}

}  // namespace kv
