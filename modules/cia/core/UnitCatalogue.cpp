// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cia/core/UnitCatalogue.h"

#include <cmath>
#include <limits>
#include <set>

#include "common/core/Error.h"
#include "modules/cia/core/StandardFamilies.h"

namespace kv {
namespace {

// Builds a checked, numbered table of measurement units and converts values between units of one
// family. The constructor does the validation and copies names and rules into two vectors, where
// an identifier is the position plus one. Lookups turn an identifier back into an entry or a null
// pointer, and the public getters map null to an empty result or 0. Convert relies on the
// constructor's checks: it divides by factors and calls formula pointers without testing them
// again.
constexpr std::size_t kMaxIdentifiers = std::numeric_limits<std::uint16_t>::max();

// Folds ASCII letters only, independent of the locale; other bytes pass unchanged. The result
// serves as a comparison key, while stored names keep their spelling.
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

// Zero is refused because FromBase divides by the factor. The comparison also catches -0.0, and
// isfinite rejects NaN along with the infinities.
void CheckRule(const UnitDefinition& unit, std::string_view family) {
  const std::string where = "unit \"" + std::string(unit.name) + "\" of \"" + std::string(family) + "\"";
  if (const double* factor = std::get_if<double>(&unit.rule)) {
    if (*factor == 0 || !std::isfinite(*factor)) throw Error("Invalid factor of " + where);
  } else {
    const auto& formula = std::get<UnitFormula>(unit.rule);
    if (formula.toBase == nullptr || formula.fromBase == nullptr) throw Error("Missing formula of " + where);
  }
}

double ToBase(const std::variant<double, UnitFormula>& rule, double value) {
  if (const double* factor = std::get_if<double>(&rule)) return value * *factor;
  return std::get<UnitFormula>(rule).toBase(value);
}

// Divides by the very factor that ToBase multiplies with, so a table needs one number per unit:
// 1609.344 meters / 0.3048 gives 5280 feet.
double FromBase(const std::variant<double, UnitFormula>& rule, double base) {
  if (const double* factor = std::get_if<double>(&rule)) return base / *factor;
  return std::get<UnitFormula>(rule).fromBase(base);
}

// A result beyond the double range stops the conversion instead of handing
// on an infinity that would render as a number.
double Finite(double x) {
  if (!std::isfinite(x)) throw Error("Floating point overflow");
  return x;
}

}  // namespace

const UnitCatalogue& UnitCatalogue::Instance() {
  // A function-local static is initialised once even when several threads arrive together. Were
  // the constructor to throw, the next call would try again.
  static const UnitCatalogue catalogue(StandardFamilies());
  return catalogue;
}

UnitCatalogue::UnitCatalogue(std::span<const FamilyDefinition> families) {
  std::set<std::string> familyNames;
  for (const FamilyDefinition& family : families) {
    if (family.name.empty()) throw Error("Empty family name");
    if (!familyNames.insert(Folded(family.name)).second)
      throw Error("Duplicate family name \"" + std::string(family.name) + "\"");
    // Tested before the cast below: with 65535 entries the next number would wrap to 0, which
    // names nothing.
    if (families_.size() == kMaxIdentifiers) throw Error("Too many families");
    const auto familyId = static_cast<std::uint16_t>(families_.size() + 1);
    // The reference stays valid through the inner loop because families_ grows only here, once per
    // family.
    Family& added = families_.emplace_back(Family{std::string(family.name), {}});

    // A fresh set per family, so two families may share a unit name.
    std::set<std::string> unitNames;
    for (const UnitDefinition& unit : family.units) {
      if (unit.name.empty()) throw Error("Empty unit name in \"" + added.name + "\"");
      if (!unitNames.insert(Folded(unit.name)).second)
        throw Error("Duplicate unit name \"" + std::string(unit.name) + "\" in \"" + added.name + "\"");
      CheckRule(unit, added.name);
      if (units_.size() == kMaxIdentifiers) throw Error("Too many units");
      units_.push_back(Unit{familyId, std::string(unit.name), unit.rule});
      // Read after the push, the size is the new unit's own identifier.
      added.units.push_back(static_cast<std::uint16_t>(units_.size()));
    }
  }
}

// Identifier 0 fails the lower bound, so the subtraction cannot wrap.
const UnitCatalogue::Family* UnitCatalogue::FindFamily(std::uint16_t family) const {
  return family >= 1 && family <= families_.size() ? &families_[family - 1] : nullptr;
}

const UnitCatalogue::Unit* UnitCatalogue::FindUnit(std::uint16_t unit) const {
  return unit >= 1 && unit <= units_.size() ? &units_[unit - 1] : nullptr;
}

std::vector<std::uint16_t> UnitCatalogue::Families() const {
  std::vector<std::uint16_t> ids(families_.size());
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<std::uint16_t>(i + 1);
  return ids;
}

std::vector<std::uint16_t> UnitCatalogue::UnitsOf(std::uint16_t family) const {
  const Family* found = FindFamily(family);
  return found ? found->units : std::vector<std::uint16_t>{};
}

std::uint16_t UnitCatalogue::FamilyOf(std::uint16_t unit) const {
  const Unit* found = FindUnit(unit);
  return found ? found->family : 0;
}

std::string UnitCatalogue::FamilyName(std::uint16_t family) const {
  const Family* found = FindFamily(family);
  return found ? found->name : std::string();
}

std::string UnitCatalogue::UnitName(std::uint16_t unit) const {
  const Unit* found = FindUnit(unit);
  return found ? found->name : std::string();
}

std::uint16_t UnitCatalogue::FamilyNamed(std::string_view name) const {
  for (std::size_t i = 0; i < families_.size(); ++i)
    if (Folded(families_[i].name) == Folded(name)) return static_cast<std::uint16_t>(i + 1);
  return 0;
}

std::uint16_t UnitCatalogue::UnitNamed(std::uint16_t family, std::string_view name) const {
  for (const std::uint16_t unit : UnitsOf(family))
    if (Folded(units_[unit - 1].name) == Folded(name)) return unit;
  return 0;
}

double UnitCatalogue::Convert(double value, std::uint16_t from, std::uint16_t to) const {
  const Unit* source = FindUnit(from);
  const Unit* target = FindUnit(to);
  // The null tests come first, since the family comparison dereferences both pointers.
  if (source == nullptr || target == nullptr || source->family != target->family)
    throw Error("Incompatible conversion types [" + UnitName(from) + ", " + UnitName(to) + "]");
  // A unit converted to itself takes this route too, so 1e300 Parsecs overflows in meters even on
  // its own line.
  const double base = Finite(ToBase(source->rule, Finite(value)));
  return Finite(FromBase(target->rule, base));
}

}  // namespace kv
