// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "modules/pqr/core/ResolutionModel.h"

namespace {

// Stands in for the panel: every report costs a virtual call, as it will there.
class CountingObserver : public kv::ResolutionObserver {
 public:
  long reports = 0;
  void PixWChanged(int) override { ++reports; }
  void PixHChanged(int) override { ++reports; }
  void OrientationChanged(kv::Orientation) override { ++reports; }
  void RatioTermsChanged(const std::string&, const std::string&) override { ++reports; }
  void PresetChanged(std::optional<int>) override { ++reports; }
  void PicturePixelsChanged(int, int) override { ++reports; }
  void ResolutionUnitChanged(const std::string&, int) override { ++reports; }
  void ResolutionChanged(int) override { ++reports; }
  void CalcLockChanged(int) override { ++reports; }
  void DocWChanged(int) override { ++reports; }
  void DocHChanged(int) override { ++reports; }
  void DocUnitChanged(bool) override { ++reports; }
};

// Clearing and showing a picture beyond the limit: every rule of the chain
// runs, including the pull-back at the maximum.
void BM_ShowPictureAtTheLimit(benchmark::State& state) {
  CountingObserver observer;
  kv::ResolutionModel model(&observer);
  for (auto _ : state) {
    model.ClearPicture();
    model.ShowPicture(8000, 6000);
    benchmark::DoNotOptimize(model.PixH());
  }
  state.counters["reports"] = benchmark::Counter(static_cast<double>(observer.reports),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShowPictureAtTheLimit);

// A slider move whose value the partner cannot reproduce: width, height, width.
void BM_SliderMove(benchmark::State& state) {
  CountingObserver observer;
  kv::ResolutionModel model(&observer);
  model.ShowPicture(1920, 1080);
  for (auto _ : state) {
    model.SetPixW(1921);
    model.SetPixW(1000);
    benchmark::DoNotOptimize(model.PixW());
  }
}
BENCHMARK(BM_SliderMove);

// The longest chain there is: no orientation and a ratio just above 1 walk
// the pair down one pixel per rule from the limit, about 6000 rules.
void BM_LongestChain(benchmark::State& state) {
  CountingObserver observer;
  kv::ResolutionModel model(&observer);
  model.DetectAspectRatio(6000, 5999);
  model.SetOrientation(kv::Orientation::None);
  for (auto _ : state) {
    model.SetPixW(6000);
    benchmark::DoNotOptimize(model.PixW());
    model.SetPixW(1);
  }
  state.counters["reports"] = benchmark::Counter(static_cast<double>(observer.reports),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LongestChain);

}  // namespace
