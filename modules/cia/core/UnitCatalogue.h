// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kv {

// A unit that is no plain multiple of its family's base unit (the temperature
// scales). Each function takes and returns a double.
struct UnitFormula {
  double (*toBase)(double);
  double (*fromBase)(double);
};

// A factor rule holds how many base units make one of this unit.
struct UnitDefinition {
  std::string_view name;
  std::variant<double, UnitFormula> rule;
};

struct FamilyDefinition {
  std::string_view name;
  std::span<const UnitDefinition> units;
};

// Families and units with 16-bit identifiers handed out from 1 in definition
// order (units counted across all families); 0 names nothing. Read-only once
// built, so any thread may read it.
class UnitCatalogue {
 public:
  // The six standard families, built on first use.
  static const UnitCatalogue& Instance();

  // Throws kv::Error when a name is empty, a family name or a unit name within
  // its family repeats (letter case ignored), a factor is zero or not finite, a
  // formula lacks a function, or the identifiers would not fit in 16 bits.
  explicit UnitCatalogue(std::span<const FamilyDefinition> families);

  std::vector<std::uint16_t> Families() const;
  // Empty for 0 or an identifier that names no family.
  std::vector<std::uint16_t> UnitsOf(std::uint16_t family) const;
  // 0 for an identifier that names no unit.
  std::uint16_t FamilyOf(std::uint16_t unit) const;
  // Empty for an identifier that names nothing.
  std::string FamilyName(std::uint16_t family) const;
  std::string UnitName(std::uint16_t unit) const;
  // The family or the unit of `family` with this name, letter case ignored as
  // it is when names are checked for repeats; 0 when there is none.
  std::uint16_t FamilyNamed(std::string_view name) const;
  std::uint16_t UnitNamed(std::uint16_t family, std::string_view name) const;

  // value in unit `from`, expressed in unit `to`: through the base unit, each
  // of the two steps rounded to double. Throws kv::Error("Incompatible
  // conversion types [from, to]") unless both units exist in one family, and
  // kv::Error("Floating point overflow") when the value or a step result is
  // not finite.
  double Convert(double value, std::uint16_t from, std::uint16_t to) const;

 private:
  struct Family {
    std::string name;
    std::vector<std::uint16_t> units;
  };
  struct Unit {
    std::uint16_t family;
    std::string name;
    std::variant<double, UnitFormula> rule;
  };

  const Family* FindFamily(std::uint16_t family) const;
  const Unit* FindUnit(std::uint16_t unit) const;

  std::vector<Family> families_;
  std::vector<Unit> units_;
};

}  // namespace kv
