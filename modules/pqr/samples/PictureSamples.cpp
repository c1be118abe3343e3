// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/samples/PictureSamples.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <stdexcept>

namespace kv::samples {

// Paints test pictures and encodes them as JPEG with chosen metadata. Each picture builds on the
// one before: the pattern is drawn over the smooth picture, the grain over the pattern. JpegWith
// turns its description into bytes for JpegWithSegments, which splices their segments into what Qt
// encoded.
QImage SmoothPicture(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, width, height);
  gradient.setColorAt(0, QColor(30, 90, 160));
  gradient.setColorAt(0.5, QColor(240, 200, 80));
  gradient.setColorAt(1, QColor(20, 120, 40));
  painter.fillRect(picture.rect(), gradient);
  return picture;
}

QImage PatternPicture(int width, int height, QImage::Format format) {
  QImage picture = SmoothPicture(width, height);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::white, std::max(1, width / 200)));
  // The minimum of 8 keeps the step above 0 for widths under 24, where the loop would not end.
  for (int x = 0; x < width; x += std::max(8, width / 24)) painter.drawLine(x, 0, width - x, height);
  painter.end();
  return format == QImage::Format_RGB32 ? picture : picture.convertToFormat(format);
}

QImage GrainyPicture(int width, int height) {
  QImage picture = PatternPicture(width, height);
  // A fixed seed gives the same grain in every run.
  QRandomGenerator random(7);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      // From -24 to 23, the same for all three colours of a pixel.
      const int grain = int(random.bounded(48u)) - 24;
      const QRgb p = line[x];
      line[x] = qRgb(qBound(0, qRed(p) + grain, 255), qBound(0, qGreen(p) + grain, 255),
                     qBound(0, qBlue(p) + grain, 255));
    }
  }
  return picture;
}

QByteArray JpegWith(const QImage& picture, const Jpeg& meta, bool progressive, int quality) {
  return JpegWithSegments(picture, JpegBytes(meta), progressive, quality);
}

QByteArray JpegWithSegments(const QImage& picture, const Bytes& described, bool progressive, int quality) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.setProgressiveScanWrite(progressive);
  if (!writer.write(picture)) throw std::runtime_error("JPEG encoding failed");

  std::size_t end = 2;
  // A segment is a 2-byte marker and a length that counts itself but not the marker: from 2, a
  // length of 16 leads to 20. The walk stops at the FF C0 frame header.
  while (end + 3 < described.size() && described[end + 1] != 0xC0)
    end += 2 + ((described[end + 2] << 8) | described[end + 3]);
  // The start marker comes from the encoded picture, so the described one is skipped below.
  QByteArray out = encoded.left(2);
  out.append(reinterpret_cast<const char*>(described.data()) + 2, static_cast<qsizetype>(end - 2));
  out.append(encoded.mid(2));
  return out;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A short write counts as a failure too.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace kv::samples
