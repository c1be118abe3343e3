#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "common/core/IniFile.h"
#include "modules/pqr/ResolutionView.h"
#include "modules/pqr/TfrmPQR.h"
#include "modules/pqr/TfrmPicView.h"

namespace {

// One step of the width slider with a 16:9 picture shown: the width field,
// the coupled height (slider and field) and, for 1921, the width pulled back
// to 1922 through the nested chain; every display written on the way.
void BM_PqrPixelSliderStep(benchmark::State& state) {
  kv::IniFile settings("/nonexistent/kelvane-bench.ini");
  TfrmPQR panel;
  panel.InitModule(settings);
  panel.resize(542, 369);
  panel.show();
  panel.findChild<QPushButton*>("btMode")->click();
  panel.findChild<TkvResolutionView*>("pnCAR")->Model().ShowPicture(1920, 1080);
  auto* width = panel.findChild<QSlider*>("tbPixW");
  bool odd = false;
  for (auto _ : state) {
    width->setValue((odd = !odd) ? 1921 : 1000);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PqrPixelSliderStep)->Repetitions(9)->ReportAggregatesOnly(true);

// What the preview window made at start-up adds to it: made and destroyed,
// never shown, as it stays until the first double click.
void BM_PqrPreviewWindowMade(benchmark::State& state) {
  for (auto _ : state) {
    TfrmPicView preview;
    benchmark::DoNotOptimize(&preview);
  }
}
BENCHMARK(BM_PqrPreviewWindowMade)->Repetitions(9)->ReportAggregatesOnly(true);

// Yardstick for the same run: one line edit's text replaced, the smallest
// display write the chain above is made of.
void BM_YardstickLineEditText(benchmark::State& state) {
  QLineEdit edit;
  int n = 0;
  for (auto _ : state) {
    edit.setText(QString::number(1000 + (n++ % 1000)));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_YardstickLineEditText)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
