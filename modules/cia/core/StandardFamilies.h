// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "modules/cia/core/UnitCatalogue.h"

namespace kv {

// Distance, Area, Volume, Mass, Temperature and Time with their 129 units, in
// the order the converter lists them; each family's base unit has factor 1.
std::span<const FamilyDefinition> StandardFamilies();

}  // namespace kv
