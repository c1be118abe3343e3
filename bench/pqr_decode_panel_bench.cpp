// SPDX-License-Identifier: GPL-3.0-or-later
// What dropping a big picture on the picture panel costs while only its
// thumbnail shows, side by side in one run, on a 1920 x 1080 screen.
//
// Each file is dropped three times, each time on a new panel in a process of
// its own: *_ms is the median time from the drop until everything of the file
// has arrived, *peak_mib the worst peak resident memory above what the
// process held at rest before the drop.
//
// BM_PqrHeifBesideJpegDropped: the same 24 MP picture as a phone's HEIF (with
// the thumbnail phones store) and as a JPEG. The goal: heif_jpeg_peak_ratio
// at most 1.5.
//
// BM_PqrForceThumbnailDropped: JPEGs of 24, 50 and 96 MP with Force Thumbnail
// on. The goals: 50 MP against 24 MP at most its pixel ratio
// (time_ratio_50_24 and peak_ratio_50_24, each divided by that ratio, at most
// 1), and 50 MP below 96 MP (time_ratio_50_96 and peak_ratio_50_96 below 1).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "bench/support/PqrPanel.h"
#include "bench/support/ResidentPeak.h"
#include "modules/pqr/TfrmPQR.h"
#include "modules/pqr/samples/PhonePicture.h"
#include "modules/pqr/samples/PictureSamples.h"

namespace {

// A desktop's screen, which the preview's decoding and any bound taken from
// the screen see, instead of the offscreen platform's 800 x 600. Set before
// main makes the application.
[[maybe_unused]] const bool screenSet = [] {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return false;
  const QString config = QDir::temp().filePath("kelvane-pqr-bench-screen.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  return true;
}();

struct Drop {
  double shownMs = 0;
  double peakMiB = 0;
};

// Drops file from inside the event loop and runs it until the panel has shown it whole.
Drop DropAndShow(TfrmPQR& panel, const QString& file) {
  QEventLoop loop;
  QObject::connect(&panel, &TfrmPQR::fileShown, &loop, &QEventLoop::quit);
  kv::bench::ResetPeakResident();
  const double before = kv::bench::PeakResidentMiB();
  QElapsedTimer clock;
  QTimer::singleShot(0, &panel, [&] {
    clock.start();
    panel.FilesDropped({file});
    if (!panel.ShowPending()) loop.quit();
  });
  loop.exec();
  return {clock.nsecsElapsed() / 1e6, kv::bench::PeakResidentMiB() - before};
}

// One drop in a process of its own, which the benchmarks below start: memory
// that an earlier picture left to the allocator would hide a later one's
// peak. Registered only there, it writes "shown_ms peak_mib" or a message.
constexpr char kDropFile[] = "KV_PQR_BENCH_DROP";
constexpr char kDropForced[] = "KV_PQR_BENCH_FORCE_THUMBNAIL";
constexpr char kDropReport[] = "KV_PQR_BENCH_REPORT";

[[maybe_unused]] const bool dropRegistered = [] {
  if (qEnvironmentVariableIsEmpty(kDropFile)) return false;
  benchmark::RegisterBenchmark("BM_PqrOneDrop", [](benchmark::State& state) {
    kv::bench::PqrPanel shown;
    shown.panel.SetPrefsForcePreView(!qEnvironmentVariableIsEmpty(kDropForced));
    Drop drop;
    for (auto _ : state) drop = DropAndShow(shown.panel, qEnvironmentVariable(kDropFile));
    QFile report(qEnvironmentVariable(kDropReport));
    if (!report.open(QIODevice::WriteOnly)) return;
    report.write(shown.messages.isEmpty() ? QByteArray::number(drop.shownMs) + ' ' + QByteArray::number(drop.peakMiB)
                                          : shown.messages.join(' ').toUtf8());
  })->Iterations(1);
  return true;
}();

// The median time and the worst peak of runs drops of file, each in a new process.
Drop DropInNewProcesses(benchmark::State& state, const QString& file, bool forceThumbnail, int runs = 3) {
  QTemporaryDir folder;
  std::vector<double> times;
  Drop worst;
  for (int run = 0; run < runs; ++run) {
    const QString reportPath = folder.filePath(QString::number(run));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kDropFile, file);
    environment.insert(kDropReport, reportPath);
    if (forceThumbnail) environment.insert(kDropForced, "1");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {"--benchmark_filter=^BM_PqrOneDrop/"});
    process.waitForFinished(600000);
    QFile report(reportPath);
    const QList<QByteArray> figures = report.open(QIODevice::ReadOnly) ? report.readAll().split(' ')
                                                                       : QList<QByteArray>{};
    bool timeRead = false, peakRead = false;
    const double shownMs = figures.size() == 2 ? figures[0].toDouble(&timeRead) : 0;
    const double peakMiB = figures.size() == 2 ? figures[1].toDouble(&peakRead) : 0;
    if (!timeRead || !peakRead) {
      state.SkipWithError((file + ": " + (figures.isEmpty() ? process.readAllStandardError() : report.fileName()))
                              .toStdString()
                              .c_str());
      return {};
    }
    times.push_back(shownMs);
    worst.peakMiB = std::max(worst.peakMiB, peakMiB);
  }
  std::sort(times.begin(), times.end());
  worst.shownMs = times[times.size() / 2];
  return worst;
}

// Made once and kept in the temporary folder, so a run starts without the
// making of them, which takes longer than the measuring.
QString Kept(const QString& name, const std::function<QString(const QString&)>& make) {
  const QString file = QDir::temp().filePath("kelvane-pqr-bench-" + name);
  if (QFile::exists(file)) return file;
  if (const QString problem = make(file + ".part"); !problem.isEmpty()) {
    QFile::remove(file + ".part");
    return "!" + problem;
  }
  QFile::rename(file + ".part", file);
  return file;
}

QString CameraJpeg(int width, int height) {
  return Kept(QStringLiteral("%1x%2.jpg").arg(width).arg(height), [=](const QString& path) {
    kv::samples::WriteFile(path, kv::samples::JpegWith(kv::samples::GrainyPicture(width, height),
                                                       kv::samples::CameraLikeJpeg(), false, 92));
    return QString();
  });
}

void BM_PqrHeifBesideJpegDropped(benchmark::State& state) {
  const QString jpeg = CameraJpeg(6000, 4000);
  const QString heif = Kept("6000x4000.heic", [](const QString& path) {
    return kv::samples::MakePhoneHeif(kv::samples::GrainyPicture(6000, 4000), path);
  });
  if (heif.startsWith('!')) {
    state.SkipWithError(heif.mid(1).toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    const Drop j = DropInNewProcesses(state, jpeg, false);
    const Drop h = DropInNewProcesses(state, heif, false);
    state.SetIterationTime((j.shownMs + h.shownMs) / 1e3);
    state.counters["jpeg_peak_mib"] = j.peakMiB;
    state.counters["heif_peak_mib"] = h.peakMiB;
    state.counters["jpeg_ms"] = j.shownMs;
    state.counters["heif_ms"] = h.shownMs;
    state.counters["heif_jpeg_peak_ratio"] = h.peakMiB / j.peakMiB;
  }
}
BENCHMARK(BM_PqrHeifBesideJpegDropped)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PqrForceThumbnailDropped(benchmark::State& state) {
  const QString mp24 = CameraJpeg(6000, 4000), mp50 = CameraJpeg(8640, 5760), mp96 = CameraJpeg(12000, 8000);
  Drop d24, d50, d96;
  for (auto _ : state) {
    d24 = DropInNewProcesses(state, mp24, true);
    d50 = DropInNewProcesses(state, mp50, true);
    d96 = DropInNewProcesses(state, mp96, true);
    state.SetIterationTime((d24.shownMs + d50.shownMs + d96.shownMs) / 1e3);
  }
  const double pixelRatio = 8640.0 * 5760 / (6000.0 * 4000);
  for (const auto& [name, drop] : {std::pair{"24", d24}, std::pair{"50", d50}, std::pair{"96", d96}}) {
    state.counters[std::string("ms_") + name] = drop.shownMs;
    state.counters[std::string("peak_mib_") + name] = drop.peakMiB;
  }
  state.counters["time_ratio_50_24"] = d50.shownMs / (d24.shownMs * pixelRatio);
  state.counters["peak_ratio_50_24"] = d50.peakMiB / (d24.peakMiB * pixelRatio);
  state.counters["time_ratio_50_96"] = d50.shownMs / d96.shownMs;
  state.counters["peak_ratio_50_96"] = d50.peakMiB / d96.peakMiB;
}
BENCHMARK(BM_PqrForceThumbnailDropped)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
