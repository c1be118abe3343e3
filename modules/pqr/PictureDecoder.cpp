// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/PictureDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "modules/pqr/PictureFit.h"

namespace kv {
namespace {

// What one decoded picture may take, in MB. A screen-sized picture needs a
// few tens; a bitmap that is not decoded at a reduced scale is refused above it.
constexpr int kAllocationLimitMB = 256;

QString Quoted(const QString& fileName) { return QStringLiteral("\"%1\"").arg(QFileInfo(fileName).fileName()); }

bool IsRestartOrStuffing(uchar byte) { return byte == 0x00 || (byte >= 0xD0 && byte <= 0xD7); }

// Counted over the file mapped into memory, so a big file is not copied.
int ScansOf(QIODevice* device) {
  if (auto* buffer = qobject_cast<QBuffer*>(device))
    return CountJpegScans(reinterpret_cast<const uchar*>(buffer->data().constData()), buffer->data().size(),
                          kMaxJpegScans);
  auto* file = qobject_cast<QFileDevice*>(device);
  uchar* bytes = file && file->size() > 0 ? file->map(0, file->size()) : nullptr;
  if (!bytes) return 0;
  const int scans = CountJpegScans(bytes, file->size(), kMaxJpegScans);
  file->unmap(bytes);
  return scans;
}

// A reader bound to the file's own decoder: a PNG or a text named .jpg is a
// broken JPEG, not something else to guess at. Everything that can be refused
// without decoding a pixel is refused here.
struct CheckedReader {
  QImageReader reader;
  QString problem;
  QSize size;

  CheckedReader(QIODevice* device, const QByteArray& format, const QString& label, qint64 maxPixels) {
    if (format == "jpeg") {
      if (ScansOf(device) > kMaxJpegScans) {
        problem = QStringLiteral("%1 has more than %2 scans; it is damaged or made to stall a viewer.")
                      .arg(label)
                      .arg(kMaxJpegScans);
        return;
      }
    }
    reader.setDevice(device);
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(kAllocationLimitMB);
    size = reader.size();
    if (!size.isValid() || size.isEmpty())
      problem = QStringLiteral("%1 cannot be shown as a picture: %2.").arg(label, reader.errorString());
    else if (qint64(size.width()) * size.height() > maxPixels || !FitsWhole(format, size))
      problem = QStringLiteral("%1 claims to be %2 x %3 pixels, more than this program shows.")
                    .arg(label)
                    .arg(size.width())
                    .arg(size.height());
  }

  // Only JPEG is decoded at a reduced scale; any other picture must fit the
  // allocation limit whole.
  static bool FitsWhole(const QByteArray& format, QSize size) {
    return format == "jpeg" || qint64(size.width()) * size.height() * 4 <= qint64(kAllocationLimitMB) << 20;
  }

  DecodedPicture Decode(QSize bound, const QString& label) {
    DecodedPicture result{{}, size, problem};
    if (!problem.isEmpty()) return result;
    if (reader.format() == "jpeg") {
      const QSize decodeSize = JpegDecodeSize(size, bound);
      if (decodeSize != size) reader.setScaledSize(decodeSize);
    }
    if (!reader.read(&result.picture))
      result.problem = QStringLiteral("%1 cannot be shown as a picture: %2.").arg(label, reader.errorString());
    return result;
  }
};

}  // namespace

QByteArray PictureFormatFor(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).fileName();
  const qsizetype dot = suffix.lastIndexOf(u'.');
  if (dot < 0) return {};
  const QString extension = suffix.mid(dot).toUpper();
  if (extension == u".JPG" || extension == u".JPE" || extension == u".JPEG") return "jpeg";
  if (extension == u".BMP") return "bmp";
  return {};
}

QString OpenRegularFile(const QString& fileName, QFile& file) {
  // Opening without waiting: a pipe with no writer would otherwise block here.
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return QStringLiteral("%1 cannot be opened: %2.").arg(Quoted(fileName), QString::fromLocal8Bit(std::strerror(errno)));
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return QStringLiteral("%1 is not a picture file: it is a folder, a pipe or a device.").arg(Quoted(fileName));
  }
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return QStringLiteral("%1 cannot be opened: %2.").arg(Quoted(fileName), file.errorString());
  }
  return {};
}

PictureHeader ReadPictureHeader(const QString& fileName) {
  QFile file;
  if (QString problem = OpenRegularFile(fileName, file); !problem.isEmpty()) return {{}, problem};
  const CheckedReader checked(&file, PictureFormatFor(fileName), Quoted(fileName), kMaxPicturePixels);
  return {checked.size, checked.problem};
}

QSize JpegDecodeSize(QSize fullSize, QSize bound) {
  const QSize fitted = FitPicture(fullSize, QRect(QPoint(), bound)).size();
  for (int denominator : {8, 4, 2}) {
    const QSize scaled((fullSize.width() + denominator - 1) / denominator,
                       (fullSize.height() + denominator - 1) / denominator);
    if (scaled.width() >= fitted.width() && scaled.height() >= fitted.height()) return scaled;
  }
  return fullSize;
}

DecodedPicture DecodePicture(const QString& fileName, QSize bound) {
  QFile file;
  if (QString problem = OpenRegularFile(fileName, file); !problem.isEmpty()) return {{}, {}, problem};
  CheckedReader checked(&file, PictureFormatFor(fileName), Quoted(fileName), kMaxPicturePixels);
  return checked.Decode(bound, Quoted(fileName));
}

DecodedPicture DecodeJpegBytes(const QByteArray& jpeg, QSize bound, qint64 maxPixels) {
  QBuffer buffer;
  buffer.setData(jpeg);
  buffer.open(QIODevice::ReadOnly);
  CheckedReader checked(&buffer, "jpeg", QStringLiteral("The embedded picture"), maxPixels);
  return checked.Decode(bound, QStringLiteral("The embedded picture"));
}

int CountJpegScans(const uchar* data, qint64 length, int limit) {
  int scans = 0;
  qint64 i = 2;  // past the start-of-image marker
  while (i + 1 < length && scans <= limit) {
    if (data[i] != 0xFF) {
      ++i;
      continue;
    }
    const uchar marker = data[i + 1];
    if (marker == 0xFF) {  // fill byte before a marker
      ++i;
      continue;
    }
    if (marker == 0xD9) break;  // end of image
    if (IsRestartOrStuffing(marker) || marker == 0x01) {
      i += 2;
      continue;
    }
    if (i + 3 >= length) break;
    const qint64 segmentEnd = i + 2 + ((data[i + 2] << 8) | data[i + 3]);
    i = segmentEnd;
    if (marker != 0xDA) continue;
    ++scans;
    // Entropy-coded data runs to the next marker that is no stuffing or restart.
    while (i + 1 < length && !(data[i] == 0xFF && !IsRestartOrStuffing(data[i + 1]))) ++i;
  }
  return scans;
}

}  // namespace kv
