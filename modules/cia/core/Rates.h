// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// The converter's entries that are a unit of one family per a unit of Time:
// Flow a Volume unit, Velocity a Distance unit.
enum class Rate : std::uint8_t { Flow, Velocity };
inline constexpr std::array<Rate, 2> kRates{Rate::Flow, Rate::Velocity};

// A unit of a rate's family per a Time unit, both catalogue identifiers.
struct RateUnit {
  std::uint16_t unit = 0;
  std::uint16_t per = 0;
  bool operator==(const RateUnit&) const = default;
};

// "Flow", "Velocity".
std::string RateName(Rate rate);
// The family of the units counted: Volume for Flow, Distance for Velocity.
std::uint16_t RateFamily(Rate rate);
// The unit a rate's choice starts on: Meters or CubicMeters, the one of the
// first usual line.
std::uint16_t RateStartUnit(Rate rate);
// The rate of unit per time unit; none when the unit is of no rate's family
// or the time unit is not of Time.
std::optional<Rate> RateOf(RateUnit unit);
// The catalogue's names joined by a slash: "Kilometers/Hours".
std::string RateUnitName(RateUnit unit);

// value in `from` expressed in `to`. Throws kv::Error("Incompatible
// conversion types [from, to]") unless both are of one rate, and
// kv::Error("Floating point overflow") when the value or the result is not
// finite.
double ConvertRate(double value, RateUnit from, RateUnit to);

// What the converter lists for a value in `typed`: the usual units of its
// rate save those of the typed unit, which follow, then the typed unit per
// each of the twelve time units in catalogue order. Empty when `typed` is no
// rate.
std::vector<RateUnit> RateRows(RateUnit typed);

}  // namespace kv
