// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>

#include "bench/support/PqrPanel.h"
#include "bench/support/ProcessTime.h"
#include "modules/pqr/PictureDecoder.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/ResolutionView.h"
#include "modules/pqr/TfrmPQR.h"
#include "modules/pqr/TfrmPicView.h"
#include "modules/pqr/samples/PictureSamples.h"

namespace {

// --- the 24 MP camera picture -------------------------------------------------

// A 6000 x 4000 JPEG with EXIF, maker note, IPTC, a comment and an embedded
// thumbnail, and grain over the picture so it codes to the size of a real one.
// Made once and kept in the temporary folder, so a run that measures memory
// starts without the making of it.
const QString& CameraPicture() {
  static const QString path = [] {
    const QString file = QDir::temp().filePath("kelvane-pqr-bench-24mp-1.jpg");
    if (QFile::exists(file)) return file;
    kv::samples::WriteFile(file + ".part", kv::samples::JpegWith(kv::samples::GrainyPicture(6000, 4000),
                                                                 kv::samples::CameraLikeJpeg(), false, 92));
    QFile::rename(file + ".part", file);
    return file;
  }();
  return path;
}

void YardstickProcess(benchmark::State& state, std::vector<std::string> args) {
  args.push_back(CameraPicture().toStdString());
  if (QStandardPaths::findExecutable(QString::fromStdString(args[0])).isEmpty()) {
    state.SkipWithError("not installed: run scripts/install-deps --bench");
    return;
  }
  for (auto _ : state)
    if (kv::bench::RunQuietly(args) != 0) state.SkipWithError("the yardstick failed");
}

// The libjpeg command line at 1/2 and 1/4: the decoder underneath, whole process.
void BM_YardstickDjpegHalf(benchmark::State& state) { YardstickProcess(state, {"djpeg", "-scale", "1/2"}); }
void BM_YardstickDjpegQuarter(benchmark::State& state) { YardstickProcess(state, {"djpeg", "-scale", "1/4"}); }
// A widely used metadata tool reading the same file, whole process.
void BM_YardstickExiftool(benchmark::State& state) { YardstickProcess(state, {"exiftool"}); }
BENCHMARK(BM_YardstickDjpegHalf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_YardstickDjpegQuarter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_YardstickExiftool)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The picture for the preview of a 1920 x 1080 screen (1/2) and of a
// 1280 x 1024 one (1/4), decoded as the panel's loader does.
void DecodeForScreen(benchmark::State& state, QSize screen) {
  const QString& file = CameraPicture();
  for (auto _ : state) {
    const kv::DecodedPicture decoded = kv::DecodePicture(file, screen);
    if (decoded.picture.isNull()) state.SkipWithError(decoded.problem.toStdString().c_str());
    benchmark::DoNotOptimize(decoded.picture.constBits());
  }
}
void BM_PqrDecodeHalf(benchmark::State& state) { DecodeForScreen(state, {1920, 1080}); }
void BM_PqrDecodeQuarter(benchmark::State& state) { DecodeForScreen(state, {1280, 1024}); }
BENCHMARK(BM_PqrDecodeHalf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PqrDecodeQuarter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void WaitForFile(TfrmPQR& panel) {
  if (!panel.ShowPending()) return;
  QEventLoop loop;
  QObject::connect(&panel, &TfrmPQR::fileShown, &loop, &QEventLoop::quit);
  loop.exec();
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key)
    if (key == "VmRSS:" && status >> value) return value;
  return 0;
}

// A panel that has shown the camera picture whole.
struct CameraShown : kv::bench::PqrPanel {
  CameraShown() {
    panel.FilesDropped({CameraPicture()});
    WaitForFile(panel);
  }
};

// ShowActiveFile itself: what the window's thread does at once (name, date,
// pixel size from the header); the embedded data and the picture follow from
// the background, unmeasured here.
void BM_PqrShowActiveFile(benchmark::State& state) {
  CameraShown shown;
  TfrmPQR& panel = shown.panel;
  for (auto _ : state) {
    panel.ShowActiveFile();
    state.PauseTiming();
    WaitForFile(panel);
    state.ResumeTiming();
  }
  if (panel.findChild<QLabel*>("lbDim")->text() != "6000 x 4000") state.SkipWithError("not shown");
}
BENCHMARK(BM_PqrShowActiveFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same until the whole picture is ready for the preview.
void BM_PqrShowActiveFileUntilPictureReady(benchmark::State& state) {
  CameraShown shown;
  TfrmPQR& panel = shown.panel;
  for (auto _ : state) {
    panel.ShowActiveFile();
    WaitForFile(panel);
  }
  state.counters["picture_w"] = panel.findChild<TkvPictureView*>("imFileInfo")->Picture().width();
}
BENCHMARK(BM_PqrShowActiveFileUntilPictureReady)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Resident memory of the panel at rest and after showing the 24 MP picture,
// against one picture of the screen's size (4 bytes a pixel).
// Run it alone (--benchmark_filter=Resident) for a process that has done nothing else.
void BM_PqrResidentMemoryAfterShowing(benchmark::State& state) {
  CameraPicture();
  for (auto _ : state) {
    kv::bench::PqrPanel shown;
    TfrmPQR& panel = shown.panel;
    QCoreApplication::processEvents();
    const long restKiB = ResidentKiB();
    panel.FilesDropped({CameraPicture()});
    WaitForFile(panel);
    QCoreApplication::processEvents();
    const long shownKiB = ResidentKiB();
    const QSize screen = panel.screen()->size();
    state.counters["rest_MiB"] = restKiB / 1024.0;
    state.counters["shown_MiB"] = shownKiB / 1024.0;
    state.counters["growth_MiB"] = (shownKiB - restKiB) / 1024.0;
    state.counters["screen_picture_MiB"] = screen.width() * screen.height() * 4 / 1048576.0;
  }
}
BENCHMARK(BM_PqrResidentMemoryAfterShowing)->Iterations(1)->Unit(benchmark::kMillisecond);

// 200 pictures dropped at once: the list filled and the first one shown.
void BM_PqrDrop200Pictures(benchmark::State& state) {
  QTemporaryDir dir;
  QStringList files;
  for (int i = 0; i < 200; ++i) {
    files << dir.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
    QFile::link(CameraPicture(), files.last());
  }
  kv::bench::PqrPanel shown;
  TfrmPQR& panel = shown.panel;
  for (auto _ : state) {
    panel.FilesDropped(files);
    state.PauseTiming();
    WaitForFile(panel);
    panel.ClearFileList();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PqrDrop200Pictures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One step of the width slider with a 16:9 picture shown: the width field,
// the coupled height (slider and field) and, for 1921, the width pulled back
// to 1922 through the nested chain; every display written on the way.
void BM_PqrPixelSliderStep(benchmark::State& state) {
  TfrmPQR panel;
  panel.InitModule(kv::PictureSettings{});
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
