// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/PictureDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "modules/pqr/MetadataLoader.h"
#include "modules/pqr/PictureFit.h"
#include "modules/pqr/core/BitmapDecoder.h"
#include "modules/pqr/core/BitmapHeader.h"
#include "modules/pqr/core/PictureHeader.h"
#include "modules/pqr/core/PictureTypes.h"

namespace kv {
namespace {

// What one decoded JPEG may take, in MB. A screen-sized picture needs a few tens.
constexpr int kAllocationLimitMB = 256;

QString Quoted(const QString& fileName) { return QStringLiteral("\"%1\"").arg(QFileInfo(fileName).fileName()); }

QString CannotShow(const QString& label, const std::string& why) {
  return QStringLiteral("%1 cannot be shown as a picture: %2.").arg(label, QString::fromStdString(why));
}

QString TooLarge(const QString& label, QSize claimed) {
  return QStringLiteral("%1 claims to be %2 x %3 pixels, more than this program shows.")
      .arg(label)
      .arg(claimed.width())
      .arg(claimed.height());
}

// The file opened by OpenRegularFile, for the core's readers.
class OpenFileSource final : public version::ByteSource {
 public:
  explicit OpenFileSource(QFile& file) : file_(file), size_(static_cast<std::uint64_t>(std::max<qint64>(0, file.size()))) {}
  std::uint64_t Size() const override { return size_; }
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) override {
    if (!Contains(offset, length) || !file_.seek(static_cast<qint64>(offset))) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (file_.read(reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(length)) != static_cast<qint64>(length))
      return std::nullopt;
    return bytes;
  }

 private:
  QFile& file_;
  std::uint64_t size_;
};

// Decoded by the core a block of the file at a time and reduced as it goes,
// so a big bitmap never exists whole in memory.
DecodedPicture DecodeBitmapFile(QFile& file, QSize bound, const QString& label) {
  OpenFileSource source(file);
  const auto size = ReadPictureDimensions(source);
  const QSize fitted = size ? FitPicture(QSize(size->width, size->height), QRect(QPoint(), bound)).size() : QSize();
  const BitmapPicture decoded = DecodeBitmap(
      source, size ? BitmapReduction(size->width, size->height, fitted.width(), fitted.height()) : 1, kMaxPicturePixels);
  if (!decoded.problem.empty()) return {{}, {}, CannotShow(label, decoded.problem)};
  QImage picture(decoded.width, decoded.height, QImage::Format_ARGB32);
  if (picture.isNull()) return {{}, {}, CannotShow(label, "there is not enough memory to show it")};
  for (int y = 0; y < decoded.height; ++y)
    std::memcpy(picture.scanLine(y), decoded.pixels.data() + static_cast<std::size_t>(y) * decoded.width,
                static_cast<std::size_t>(decoded.width) * 4);
  return {picture, QSize(decoded.fullWidth, decoded.fullHeight), {}};
}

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

QString TooManyScans(const QString& label) {
  return QStringLiteral("%1 has more than %2 scans; it is damaged or made to stall a viewer.").arg(label).arg(kMaxJpegScans);
}

// A reader bound to the file's own decoder: a PNG or a text named .jpg is a
// broken JPEG, not something else to guess at. Everything that can be refused
// without decoding a pixel is refused here.
struct CheckedReader {
  QImageReader reader;
  QString problem;
  QSize size;

  CheckedReader(QIODevice* device, const QByteArray& format, const QString& label, qint64 maxPixels) {
    if (format == "jpeg" && ScansOf(device) > kMaxJpegScans) {
      problem = TooManyScans(label);
      return;
    }
    reader.setDevice(device);
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(kAllocationLimitMB);
    size = reader.size();
    if (!size.isValid() || size.isEmpty())
      problem = CannotShow(label, "its frame header is broken");
    else if (qint64(size.width()) * size.height() > maxPixels)
      problem = TooLarge(label, size);
    else if (format != "jpeg" && DecodedBytes(size, reader.imageFormat()) > qint64(kAllocationLimitMB) * 1024 * 1024)
      // The plugins decode the whole picture before reducing it.
      problem = CannotShow(label, "it would take more than " + std::to_string(kAllocationLimitMB) +
                                      " MB of memory to decode");
  }

  // What a whole picture takes decoded: a 16-bit PNG or TIFF takes 8 bytes a pixel.
  static qint64 DecodedBytes(QSize size, QImage::Format format) {
    const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return qint64(size.width()) * size.height() * std::max(depth, 32) / 8;
  }

  DecodedPicture Decode(QSize bound, const QString& label) {
    DecodedPicture result{{}, size, problem};
    if (!problem.isEmpty()) return result;
    // JPEG is decoded at a reduced scale directly; the plugins decode whole and reduce.
    const QSize decodeSize = reader.format() == "jpeg" ? JpegDecodeSize(size, bound)
                                                       : FitPicture(size, QRect(QPoint(), bound)).size();
    if (decodeSize != size) reader.setScaledSize(decodeSize);
    // The JPEG decoder tells no more than that it failed.
    if (!reader.read(&result.picture)) result.problem = CannotShow(label, "its picture data is damaged or cut short");
    return result;
  }
};

}  // namespace

QByteArray PictureFormatFor(const QString& fileName) {
  const auto type = PictureTypeOf(QFile::encodeName(QFileInfo(fileName).fileName()).toStdString());
  if (!type) return {};
  switch (*type) {
    case PictureType::Jpeg: return "jpeg";
    case PictureType::Bitmap: return "bmp";
    case PictureType::Png: return "png";
    case PictureType::WebP: return "webp";
    case PictureType::Tiff: return "tiff";
    case PictureType::Heif: return "heif";
    case PictureType::Raw: return "raw";
  }
  return {};
}

namespace {

// The header kind each decoder reads; none for raw files, whose size comes from their metadata.
std::optional<PictureKind> KindOf(const QByteArray& format) {
  if (format == "jpeg") return PictureKind::Jpeg;
  if (format == "bmp") return PictureKind::Bitmap;
  if (format == "png") return PictureKind::Png;
  if (format == "webp") return PictureKind::WebP;
  if (format == "tiff") return PictureKind::Tiff;
  if (format == "heif") return PictureKind::Heif;
  return std::nullopt;
}

// A type as the user knows it, for messages.
std::string TypeName(const QByteArray& format) {
  if (format == "webp") return "WebP";
  if (format == "heif") return "HEIF or AVIF";
  return format == "jpeg" ? "JPEG" : format.toUpper().toStdString();
}

// A HEIF or AVIF picture, or a raw file's preview, through the picture library.
DecodedPicture DecodeForeign(const QString& fileName, bool raw, QSize bound, const QString& label) {
  ForeignPicture decoded;
  try {
    decoded = DecodeForeignPictureOf(QFile::encodeName(fileName).toStdString(), raw, bound.width(), bound.height());
  } catch (const std::exception& e) {
    return {{}, {}, CannotShow(label, e.what())};
  }
  if (!decoded.problem.empty()) return {{}, {}, CannotShow(label, decoded.problem)};
  if (raw) {
    const QSize stated(decoded.width, decoded.height);
    DecodedPicture preview =
        decoded.jpeg.empty() ? DecodedPicture{{}, {}, QStringLiteral("none")}
                             : DecodeJpegBytes(QByteArray(reinterpret_cast<const char*>(decoded.jpeg.data()),
                                                          qsizetype(decoded.jpeg.size())),
                                               bound, kMaxPicturePixels);
    // Without a preview the size its metadata states shows alone; a damaged
    // preview says so beside that size; without the size, nothing shows.
    if (!preview.problem.isEmpty()) {
      if (stated.isEmpty())
        return {{}, {}, CannotShow(label, "it holds neither a usable preview nor the size of its picture")};
      if (decoded.jpeg.empty()) return {{}, stated, {}};
      return {{}, stated, CannotShow(label, "its preview is damaged")};
    }
    preview.fullSize = stated.isEmpty() ? QSize() : stated;  // the preview's size is not the raw picture's
    return preview;
  }
  // Reduced by the library already, or whole for the panel to reduce. The
  // picture holds on to the library's buffer for as long as it lives.
  using Pixels = std::shared_ptr<const std::uint8_t>;
  const QImage decodedPixels(
      decoded.rgba.get(), decoded.rgbaWidth, decoded.rgbaHeight, decoded.stride, QImage::Format_RGBA8888,
      [](void* held) { delete static_cast<Pixels*>(held); }, new Pixels(decoded.rgba));
  const QSize fullSize(decoded.width, decoded.height);
  const QSize fitted = FitPicture(fullSize, QRect(QPoint(), bound)).size();
  QImage picture = fitted == decodedPixels.size()
                       ? decodedPixels
                       : decodedPixels.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (picture.isNull()) return {{}, {}, CannotShow(label, "there is not enough memory to show it")};
  return {picture, fullSize, {}};
}

}  // namespace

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

PictureHeader ReadPictureHeader(const QString& fileName, std::optional<std::uint64_t> readBudget) {
  QFile file;
  if (QString problem = OpenRegularFile(fileName, file); !problem.isEmpty()) return {{}, problem};
  const QByteArray format = PictureFormatFor(fileName);
  const QString label = Quoted(fileName);
  OpenFileSource source(file);
  // A bitmap's header tells in a few bytes all that could keep it from being decoded.
  if (format == "bmp") {
    if (const std::string problem = BitmapFileProblem(source, kMaxPicturePixels); !problem.empty())
      return {{}, CannotShow(label, problem)};
  }
  const auto kind = KindOf(format);
  if (!kind) return {};  // a raw file: its size is in its metadata
  version::BudgetedSource budgeted(source, readBudget.value_or(UINT64_MAX));
  const auto size = ReadPictureDimensions(budgeted);
  if (!size && budgeted.Exhausted()) return {{}, {}, true};
  if (!size || size->kind != *kind)
    return {{}, CannotShow(label, "it is no " + TypeName(format) + " file, or its header is broken")};
  if (qint64(size->width) * size->height > kMaxPicturePixels)
    return {{}, TooLarge(label, QSize(size->width, size->height))};
  return {QSize(size->width, size->height), {}};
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
  const QByteArray format = PictureFormatFor(fileName);
  if (format == "bmp") return DecodeBitmapFile(file, bound, Quoted(fileName));
  if (format == "heif" || format == "raw") {
    // Its own header first: a file that claims too much is refused unread.
    if (format == "heif") {
      if (const PictureHeader header = ReadPictureHeader(fileName); !header.problem.isEmpty()) return {{}, {}, header.problem};
    }
    return DecodeForeign(fileName, format == "raw", bound, Quoted(fileName));
  }
  CheckedReader checked(&file, format, Quoted(fileName), kMaxPicturePixels);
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
