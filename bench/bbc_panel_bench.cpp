// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QLineEdit>

#include "modules/bbc/TfrmBBC.h"

namespace {

// A keystroke's worth of work: the value text replaced, the fourteen lines
// rendered and the result list refilled.
void BM_BbcValueEdited(benchmark::State& state) {
  TfrmBBC panel;
  panel.InitModule();
  auto* value = panel.findChild<QLineEdit*>("nseValue");
  int digit = 0;
  for (auto _ : state) {
    value->setText(QString::number(1536 + (digit++ % 10)));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BbcValueEdited);

}  // namespace
