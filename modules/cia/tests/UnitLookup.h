// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "modules/cia/core/UnitCatalogue.h"

namespace kv::testing {

// The identifier of a standard unit by its name; fails the test for a name
// the catalogue does not hold.
inline std::uint16_t UnitId(std::string_view name) {
  const UnitCatalogue& catalogue = UnitCatalogue::Instance();
  for (const std::uint16_t family : catalogue.Families())
    for (const std::uint16_t unit : catalogue.UnitsOf(family))
      if (catalogue.UnitName(unit) == name) return unit;
  ADD_FAILURE() << "no unit named " << name;
  return 0;
}

}  // namespace kv::testing
