// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the converter's recompute, which runs on every keystroke: one typed
// value converted into all 48 Volume units, with and without the rendering of
// the result lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "common/core/Separators.h"
#include "modules/cia/core/ConverterLines.h"
#include "modules/cia/core/UnitCatalogue.h"

namespace {

std::uint16_t VolumeUnit(std::string_view name) {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  for (const std::uint16_t family : catalogue.Families())
    if (catalogue.FamilyName(family) == "Volume")
      for (const std::uint16_t unit : catalogue.UnitsOf(family))
        if (catalogue.UnitName(unit) == name) return unit;
  return 0;
}

// The whole list as the panel shows it; arg 1 renders with fixed decimals.
void BM_VolumeRecomputeLines(benchmark::State& state) {
  const std::uint16_t liters = VolumeUnit("Liters");
  const bool fixedDecimals = state.range(0) != 0;
  const kv::Separators sep{".", ","};
  for (auto _ : state) {
    auto lines = kv::BuildConverterLines("1234.5678", liters, fixedDecimals, sep);
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(state.iterations() * 48);
}
BENCHMARK(BM_VolumeRecomputeLines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The 48 conversions alone, without reading the text or rendering numbers.
void BM_VolumeConvertAll(benchmark::State& state) {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  const std::uint16_t liters = VolumeUnit("Liters");
  const auto units = catalogue.UnitsOf(catalogue.FamilyOf(liters));
  for (auto _ : state) {
    for (const std::uint16_t unit : units) benchmark::DoNotOptimize(catalogue.Convert(1234.5678, liters, unit));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(units.size()));
}
BENCHMARK(BM_VolumeConvertAll)->Unit(benchmark::kMicrosecond);

}  // namespace
