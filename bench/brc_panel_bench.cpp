// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QSlider>

#include "modules/brc/TfrmBRC.h"

namespace {

// One keyboard step of a slider with a lock set: the model recalculates the
// locked quantity and every display of both bands is rewritten (text, field,
// slider, and for the length the picker and both counts).
void SliderStepWithLock(benchmark::State& state, const char* lockButton, const char* slider,
                        int from, int step) {
  TfrmBRC panel;
  panel.InitModule(kv::BitrateSettings{});
  panel.findChild<QPushButton*>(lockButton)->click();
  auto* track = panel.findChild<QSlider*>(slider);
  track->setValue(from);
  int direction = step;
  for (auto _ : state) {
    track->setValue(track->value() + direction);
    direction = -direction;
    benchmark::ClobberMemory();
  }
}

void BM_BrcVideoStepSizeLocked(benchmark::State& state) {
  SliderStepWithLock(state, "btnFileSize", "tbVideoBitrate", 45000, 100);
}
BENCHMARK(BM_BrcVideoStepSizeLocked);

void BM_BrcLengthStepVideoLocked(benchmark::State& state) {
  SliderStepWithLock(state, "btnBitrate", "tbLength", 3600, 1);
}
BENCHMARK(BM_BrcLengthStepVideoLocked);

}  // namespace
