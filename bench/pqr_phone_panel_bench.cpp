// SPDX-License-Identifier: GPL-3.0-or-later
// A phone's picture, 12 MP of HEIF with EXIF made for the run, dropped on the
// picture panel, beside the whole process time of the commands a user would
// otherwise run on the same file in the same run.
//
// Counters: metadata_ms, from the drop until the size, the summary and the
// pages are set; picture_ms, until the picture at screen scale is in place;
// picture_cpu_ms, the user and system time of all the program's threads
// until then, which a busy machine moves less than the clock; each the median
// of the iterations, new drops with the picture library loaded by an earlier
// one (first_metadata_ms and first_picture_ms: the first drop's, which loads
// it). exiftool_ms, the user and system time of `exiftool FILE`;
// heif_convert_ms, of `heif-convert FILE out.jpg` (which decodes the whole
// picture and writes a JPEG besides); the medians of three runs.
// The goals: metadata_ratio = metadata_ms / exiftool_ms at most 1/3, and
// picture_ratio = picture_ms / heif_convert_ms at most 1 (picture_cpu_ratio
// sets process time beside process time).
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <vector>

#include "bench/support/PqrPanel.h"
#include "bench/support/ProcessTime.h"
#include "modules/pqr/ExifView.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/TfrmPQR.h"
#include "modules/pqr/samples/PhonePicture.h"
#include "modules/pqr/samples/PictureSamples.h"

namespace {

struct Arrival {
  double metadataMs = -1;
  double pictureMs = -1;
  double pictureCpuMs = -1;  // the user and system time of all threads until then
};

double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Drops file from inside the event loop and runs it until everything of it has arrived.
Arrival DropAndWait(TfrmPQR& panel, const QString& file) {
  QElapsedTimer clock;
  double cpuAtDrop = 0;
  Arrival at;
  const TkvPictureView* picture = panel.findChild<TkvPictureView*>("imFileInfo");
  QEventLoop loop;
  // The picture view has no signal of its own: it is looked at whenever the
  // thread has handled what came in, before it waits again.
  const QMetaObject::Connection looked =
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
        if (at.pictureMs < 0 && !picture->Picture().isNull()) {
          at.pictureMs = clock.nsecsElapsed() / 1e6;
          at.pictureCpuMs = ProcessCpuMs() - cpuAtDrop;
        }
      });
  const QMetaObject::Connection filled =
      QObject::connect(panel.findChild<TkvExifView*>("pnEXIF"), &TkvExifView::pagesFilled, &loop,
                       [&] { at.metadataMs = clock.nsecsElapsed() / 1e6; });
  QObject::connect(&panel, &TfrmPQR::fileShown, &loop, &QEventLoop::quit);
  QTimer::singleShot(0, &panel, [&] {
    cpuAtDrop = ProcessCpuMs();
    clock.start();
    panel.FilesDropped({file});
    if (!panel.ShowPending()) loop.quit();
  });
  loop.exec();
  if (at.pictureMs < 0 && !picture->Picture().isNull()) {
    at.pictureMs = clock.nsecsElapsed() / 1e6;
    at.pictureCpuMs = ProcessCpuMs() - cpuAtDrop;
  }
  QObject::disconnect(filled);
  QObject::disconnect(looked);
  panel.ClearFileList();
  return at;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct PhoneFile {
  QTemporaryDir folder;
  QString path = folder.filePath("phone.heic");
  QString problem = kv::samples::MakePhoneHeif(kv::samples::GrainyPicture(4000, 3000), path);
};

void BM_PqrPhonePictureDropped(benchmark::State& state) {
  static const PhoneFile* const file = new PhoneFile;  // made once, kept to the end
  if (!file->problem.isEmpty()) {
    state.SkipWithError(file->problem.toStdString().c_str());
    return;
  }
  static kv::bench::PqrPanel* const shown = new kv::bench::PqrPanel;  // it must not outlive the application
  static const Arrival first = DropAndWait(shown->panel, file->path);
  std::vector<double> metadata, picture, pictureCpu;
  for (auto _ : state) {
    const Arrival at = DropAndWait(shown->panel, file->path);
    if (at.metadataMs < 0 || at.pictureMs < 0) {
      state.SkipWithError(("the picture or its data did not arrive (" + QString::number(at.metadataMs) + ", " + QString::number(at.pictureMs) + "): " + shown->messages.join(QLatin1Char(10))).toStdString().c_str());
      return;
    }
    state.SetIterationTime(std::max(at.metadataMs, at.pictureMs) / 1e3);
    metadata.push_back(at.metadataMs);
    picture.push_back(at.pictureMs);
    pictureCpu.push_back(at.pictureCpuMs);
  }
  const std::string heif = file->path.toStdString();
  const double exiftoolMs = kv::bench::MedianProcessMs({"exiftool", heif});
  const double convertMs =
      kv::bench::MedianProcessMs({"heif-convert", heif, file->folder.filePath("out.jpg").toStdString()});
  if (exiftoolMs < 0 || convertMs < 0) {
    state.SkipWithError("exiftool or heif-convert did not run: scripts/install-deps --bench");
    return;
  }
  state.counters["metadata_ms"] = Median(metadata);
  state.counters["picture_ms"] = Median(picture);
  state.counters["first_metadata_ms"] = first.metadataMs;
  state.counters["first_picture_ms"] = first.pictureMs;
  state.counters["exiftool_ms"] = exiftoolMs;
  state.counters["heif_convert_ms"] = convertMs;
  state.counters["metadata_ratio"] = Median(metadata) / exiftoolMs;
  state.counters["picture_ratio"] = Median(picture) / convertMs;
  state.counters["picture_cpu_ms"] = Median(pictureCpu);
  state.counters["picture_cpu_ratio"] = Median(pictureCpu) / convertMs;
}
BENCHMARK(BM_PqrPhonePictureDropped)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
