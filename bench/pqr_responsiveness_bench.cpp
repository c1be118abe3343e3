// SPDX-License-Identifier: GPL-3.0-or-later
// How long the window's thread is held while a file is dropped on the picture
// panel and shown whole, for each stress file and a 24 MP camera picture,
// beside a widely used metadata tool's whole process time on the same file in
// the same run. The goal: the longest hold at most a tenth of the tool's time.
//
// Counters of each file: block_ms, the longest gap between two runs of a 1 ms
// probe timer from the drop until everything has arrived (the worst of the
// iterations); shown_ms, the time until then; exiftool_ms, the tool's user and
// system time (the median of three runs); block_ratio, block_ms / exiftool_ms;
// peak_mib, the panel process's peak resident memory while the file is shown,
// above what it held before the drop (the worst of the iterations), and
// exiftool_peak_mib, the tool's whole peak.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/support/PqrPanel.h"
#include "bench/support/ProcessTime.h"
#include "bench/support/ResidentPeak.h"
#include "modules/pqr/TfrmPQR.h"
#include "modules/pqr/samples/PictureSamples.h"
#include "modules/pqr/samples/StressFiles.h"

namespace {

struct Timing {
  double blockMs = 0;
  double shownMs = 0;
  double peakMiB = 0;
};

// Drops file from inside the event loop and runs it until the panel has shown it whole.
Timing DropAndShow(TfrmPQR& panel, const QString& file) {
  QElapsedTimer clock;
  qint64 last = 0, longest = 0;
  auto tick = [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  };
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  QObject::connect(&probe, &QTimer::timeout, tick);
  QEventLoop loop;
  QObject::connect(&panel, &TfrmPQR::fileShown, &loop, &QEventLoop::quit);
  kv::bench::ResetPeakResident();
  const double before = kv::bench::PeakResidentMiB();
  QTimer::singleShot(0, &panel, [&] {
    panel.FilesDropped({file});
    if (!panel.ShowPending()) loop.quit();
  });
  clock.start();
  probe.start(1);
  loop.exec();
  tick();
  const double shownMs = clock.nsecsElapsed() / 1e6;
  const double peakMiB = kv::bench::PeakResidentMiB() - before;
  panel.ClearFileList();
  return {longest / 1e6, shownMs, peakMiB};
}

struct Files {
  QTemporaryDir folder;
  std::vector<QString> paths;
  Files() {
    for (const kv::samples::StressFile& file :
         kv::samples::WriteStressFiles(folder.path(), kv::samples::StressScale::Full))
      paths.push_back(file.path);
    const QString camera = QDir(folder.path()).filePath("camera-24mp.jpg");
    kv::samples::WriteFile(camera, kv::samples::JpegWith(kv::samples::GrainyPicture(6000, 4000),
                                                         kv::samples::CameraLikeJpeg(), false, 92));
    paths.push_back(camera);
  }
};

void LongestBlock(benchmark::State& state, const QString& file) {
  if (QStandardPaths::findExecutable("exiftool").isEmpty()) {
    state.SkipWithError("exiftool is not installed: run scripts/install-deps --bench");
    return;
  }
  static kv::bench::PqrPanel* const shown =
      new kv::bench::PqrPanel;  // kept to the end: it must not outlive the application
  Timing worst;
  for (auto _ : state) {
    const Timing t = DropAndShow(shown->panel, file);
    state.SetIterationTime(t.shownMs / 1e3);
    worst.blockMs = std::max(worst.blockMs, t.blockMs);
    worst.shownMs = std::max(worst.shownMs, t.shownMs);
    worst.peakMiB = std::max(worst.peakMiB, t.peakMiB);
  }
  const double toolMs = kv::bench::MedianProcessMs({"exiftool", file.toStdString()});
  state.counters["block_ms"] = worst.blockMs;
  state.counters["shown_ms"] = worst.shownMs;
  state.counters["exiftool_ms"] = toolMs;
  state.counters["block_ratio"] = toolMs > 0 ? worst.blockMs / toolMs : -1;
  state.counters["peak_mib"] = worst.peakMiB;
  state.counters["exiftool_peak_mib"] = kv::bench::ProcessPeakMiB({"exiftool", file.toStdString()});
}

// Registered before main runs the benchmarks: the files are made on first use.
const bool registered = [] {
  static std::unique_ptr<Files> files;
  const char* names[] = {"iptc-keywords.jpg",    "exif-65535.jpg", "maker-note-limit.jpg",
                         "comment-60k.jpg",      "progressive-24mp.jpg", "huge-96mp.jpg",
                         "bitmap-30000.bmp",     "png-100000.png", "webp-canvas.webp",
                         "tiff-100000.tif",      "heif-100000.heic", "huge-frame.jpg",
                         "comments-200k.jpg",    "tail-300mb.jpg", "zeros-4gb.jpg",
                         "raw-500mb.dng",        "camera-24mp.jpg"};
  for (const char* name : names) {
    benchmark::RegisterBenchmark((std::string("BM_PqrLongestBlock/") + name).c_str(),
                                 [name](benchmark::State& state) {
                                   if (!files) files = std::make_unique<Files>();
                                   LongestBlock(state, QDir(files->folder.path()).filePath(name));
                                 })
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
