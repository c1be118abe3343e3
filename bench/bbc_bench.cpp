// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <string>

#include "modules/bbc/core/BitByteConversion.h"

namespace {

// Times kv::BuildConversionLines on a short number, a 4000-digit number and 4000 dashes, passing
// each result to DoNotOptimize so the compiler cannot drop the call.
const kv::Separators kSeparators{".", ","};

void BM_TypicalInput(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(kv::BuildConversionLines("1536", 8, state.range(0) != 0, kSeparators));
}
// Arg(1) passes true as the third parameter and Arg(0) false, reported as fixed:1 and fixed:0.
BENCHMARK(BM_TypicalInput)->Arg(1)->Arg(0)->ArgName("fixed");

// The longest text the entry field takes.
void BM_FourThousandDigits(benchmark::State& state) {
  // 1 + 3999 = 4000 characters, built before the loop so the allocation is not timed.
  const std::string text = "1" + std::string(3999, '7');
  for (auto _ : state)
    benchmark::DoNotOptimize(kv::BuildConversionLines(text, 0, state.range(0) != 0, kSeparators));
}
BENCHMARK(BM_FourThousandDigits)->Arg(1)->Arg(0)->ArgName("fixed");

void BM_NotANumber(benchmark::State& state) {
  const std::string text(4000, '-');
  for (auto _ : state) benchmark::DoNotOptimize(kv::BuildConversionLines(text, 0, true, kSeparators));
}
BENCHMARK(BM_NotANumber);

}  // namespace
