// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the panel fuzzer into the folder given: the real
// camera files of the repository, its files of the other picture types, a
// picture written in each type Qt writes, a HEIF that decodes, as it is and
// turned, HEIF layouts of several items, turned and cropped, JPEGs of every
// layout of scans, cut short or crowded with segments, RLE bitmaps coded to
// their padded width, and small versions of the stress files.
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>

#include "fuzz/SeedFolder.h"
#include "modules/pqr/metadata/samples/SampleBitmap.h"
#include "modules/pqr/metadata/samples/SampleHeif.h"
#include "modules/pqr/samples/FormatSamples.h"
#include "modules/pqr/samples/JpegSamples.h"
#include "modules/pqr/samples/PhonePicture.h"
#include "modules/pqr/samples/PictureSamples.h"
#include "modules/pqr/samples/StressFiles.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path folder = kv::fuzz::SeedFolder(argc, argv);
  if (folder.empty()) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // the pictures are drawn before they are coded

  const QString out = QString::fromStdString(folder.string());
  kv::samples::WriteStressFiles(out, kv::samples::StressScale::Small);
  using kv::samples::PatternPicture;
  using kv::samples::PictureAs;
  kv::samples::WriteFile(out + "/made.png", PictureAs(PatternPicture(40, 30), "png"));
  kv::samples::WriteFile(out + "/made-16-bit.png", PictureAs(PatternPicture(40, 30, QImage::Format_RGBA64), "png"));
  kv::samples::WriteFile(out + "/made.webp", PictureAs(PatternPicture(40, 30), "webp"));
  kv::samples::WriteFile(out + "/made.tif", PictureAs(PatternPicture(40, 30), "tiff"));
  kv::samples::WriteFile(out + "/made.heic", kv::samples::HeifClaiming(40, 30));
  // Larger than the screen, so it is reduced as it is decoded: the path a
  // phone's picture takes.
  if (const QString problem = kv::samples::MakePhoneHeif(PatternPicture(1200, 900), out + "/phone.heic");
      !problem.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(problem));
    return 1;
  }
  QFile phone(out + "/phone.heic");
  if (!phone.open(QIODevice::ReadOnly)) return 1;
  const QByteArray phoneHeif = phone.readAll();
  kv::samples::WriteFile(out + "/phone-turned.heic", kv::samples::HeifTurned(phoneHeif, 1));
  kv::samples::WriteFile(out + "/phone-cropped.heic", kv::samples::HeifCropped(phoneHeif, {1000, 1}, {700, 1}, {-3, 2}));
  const auto bytes = [](const std::vector<std::uint8_t>& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
  };
  for (int turns = 0; turns < 4; ++turns)
    kv::samples::WriteFile(out + QStringLiteral("/grid-%1.heic").arg(turns),
                           bytes(kv::samples::HeifBytes(kv::samples::GridHeif(1200, 900, turns))));

  using kv::samples::JpegScans;
  kv::samples::WriteFile(out + "/progressive.jpg", kv::samples::JpegWith(PatternPicture(64, 48), {}, true));
  kv::samples::WriteFile(out + "/flat-progressive.jpg", kv::samples::FlatJpeg(64, 48, JpegScans::Progressive));
  kv::samples::WriteFile(out + "/flat-one-by-one.jpg", kv::samples::FlatJpeg(64, 48, JpegScans::OneByOne));
  kv::samples::WriteFile(out + "/flat-cmyk.jpg", kv::samples::FlatJpeg(64, 48, JpegScans::Progressive, 4));
  kv::samples::WriteFile(out + "/huge-frame.jpg", kv::samples::HugeFrameProgressiveJpeg());
  kv::samples::WriteFile(out + "/cut-short.jpg", kv::samples::CutShortJpeg());
  kv::samples::WriteFile(out + "/comments.jpg", kv::samples::ManyCommentSegmentsJpeg(200));

  for (const int bits : {8, 4}) {
    for (const int width : {3, 5}) {
      kv::samples::Bitmap rle{width, 4};
      for (int i = 0; i < width * 4; ++i) rle.pixels.push_back(i % 3 ? 0xFF204080u : 0xFFFFFFFFu);
      rle.bitsPerPixel = bits;
      rle.compression = bits == 8 ? 1 : 2;
      rle.rleToPaddedWidth = true;
      kv::samples::WriteFile(out + QStringLiteral("/rle%1-padded-%2.bmp").arg(bits).arg(width),
                             bytes(kv::samples::BitmapBytes(rle)));
    }
  }
  for (const fs::path pictures : {fs::path(KV_PICTURES_DIR), fs::path(KV_PICTURES_DIR) / "formats"}) {
    for (const auto& entry : fs::directory_iterator(pictures)) {
      const fs::path extension = entry.path().extension();
      if (entry.is_regular_file() && extension != ".json" && extension != ".md")
        fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
  return 0;
}
