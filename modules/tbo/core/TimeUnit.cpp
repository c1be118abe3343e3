// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/TimeUnit.h"

namespace kv {

namespace {
// Supplies the unit names, indexed by TimeUnit, and pads them to one width.
constexpr std::size_t kLabelWidth = 8;
}

const std::array<std::string_view, kTimeUnitCount>& TimeUnitNames() {
  static constexpr std::array<std::string_view, kTimeUnitCount> names{
      "seconds", "minutes", "hours", "days", "weeks", "months", "years"};
  return names;
}

std::string TimeUnitLabel(TimeUnit unit) {
  // at() throws std::out_of_range for a unit cast from a number outside the enum.
  std::string label(TimeUnitNames().at(static_cast<std::size_t>(unit)));
  label.resize(kLabelWidth, ' ');
  return label;
}

}  // namespace kv
