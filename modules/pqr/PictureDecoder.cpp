// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/PictureDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "common/core/RegularFile.h"
#include "common/widgets/FileNames.h"
#include "modules/pqr/JpegStream.h"
#include "modules/pqr/MetadataLoader.h"
#include "modules/pqr/PictureFit.h"
#include "modules/pqr/core/BitmapDecoder.h"
#include "modules/pqr/core/BitmapHeader.h"
#include "modules/pqr/core/JpegLayout.h"
#include "modules/pqr/core/PictureHeader.h"
#include "modules/pqr/core/PictureTypes.h"

namespace kv {
namespace {

// What one decoded JPEG may take, in MB. A screen-sized picture needs a few tens.
constexpr int kAllocationLimitMB = 256;

QString Quoted(const QString& fileName) {
  return QStringLiteral("\"%1\"").arg(ShownFileName(QFileInfo(fileName).fileName()));
}

QString CannotShow(const QString& label, const std::string& why) {
  return QStringLiteral("%1 cannot be shown as a picture: %2.").arg(label, QString::fromStdString(why));
}

QString TooLarge(const QString& label, QSize claimed) {
  return QStringLiteral("%1 claims to be %2 x %3 pixels, more than this program shows.")
      .arg(label)
      .arg(claimed.width())
      .arg(claimed.height());
}

// The file opened by OpenRegularFile, for the core's readers, through
// ordinary bounded reads: a mapping of a file that shrinks while it is read
// would end the program.
class OpenFileSource final : public version::ByteSource {
 public:
  explicit OpenFileSource(QFile& file)
      : file_(file), size_(static_cast<std::uint64_t>(std::max<qint64>(0, file.size()))) {}
  std::uint64_t Size() const override { return size_; }
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) override {
    if (!Contains(offset, length)) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (!file_.seek(static_cast<qint64>(offset)) ||
        file_.read(reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(length)) != static_cast<qint64>(length)) {
      failed_ = true;
      return std::nullopt;
    }
    return bytes;
  }
  // True when the file gave fewer bytes than it had when opened.
  bool ReadFailed() const { return failed_; }

 private:
  QFile& file_;
  std::uint64_t size_;
  bool failed_ = false;
};

// What tells that a file was cut, lengthened or written over.
using FileStamp = std::tuple<off_t, time_t, long, time_t, long>;

FileStamp StampOf(QFile& file) {
  struct stat status {};
  if (::fstat(file.handle(), &status) != 0) return {};
  return {status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

// Decoded by the core a block of the file at a time and reduced as it goes,
// so a big bitmap never exists whole in memory.
DecodedPicture DecodeBitmapFile(QFile& file, QSize bound, const QString& label) {
  OpenFileSource source(file);
  const auto size = ReadPictureDimensions(source);
  const QSize fitted = size ? FitPicture(QSize(size->width, size->height), QRect(QPoint(), bound)).size() : QSize();
  const BitmapPicture decoded = DecodeBitmap(
      source, size ? BitmapReduction(size->width, size->height, fitted.width(), fitted.height()) : 1,
      kMaxPicturePixels);
  if (!decoded.problem.empty()) return {{}, {}, CannotShow(label, decoded.problem)};
  QImage picture(decoded.width, decoded.height, QImage::Format_ARGB32);
  if (picture.isNull()) return {{}, {}, CannotShow(label, "there is not enough memory to show it")};
  for (int y = 0; y < decoded.height; ++y)
    std::memcpy(picture.scanLine(y), decoded.pixels.data() + static_cast<std::size_t>(y) * decoded.width,
                static_cast<std::size_t>(decoded.width) * 4);
  return {picture, QSize(decoded.fullWidth, decoded.fullHeight), {}};
}

QString TooManyScans(const QString& label) {
  return QStringLiteral("%1 has more than %2 scans; it is damaged or made to stall a viewer.")
      .arg(label)
      .arg(kMaxJpegScans);
}

QString OverMemory(const QString& label) {
  return CannotShow(label, "it would take more than " + std::to_string(kAllocationLimitMB) + " MB of memory to decode");
}

// What a whole picture takes decoded: a 16-bit PNG or TIFF takes 8 bytes a pixel.
qint64 DecodedBytes(QSize size, QImage::Format format) {
  const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
  return qint64(size.width()) * size.height() * std::max(depth, 32) / 8;
}

bool OverLimit(qint64 bytes) { return bytes > qint64(kAllocationLimitMB) * 1024 * 1024; }

// A reader bound to the file's own decoder: a PNG or a text named .jpg is a
// broken JPEG, not something else to guess at.
void Bind(QImageReader& reader, QIODevice* device, PictureType type) {
  const std::string_view plugin = TraitsOf(type).plugin;
  reader.setDevice(device);
  reader.setFormat(QByteArray(plugin.data(), qsizetype(plugin.size())));
  reader.setAutoDetectImageFormat(false);
  reader.setAllocationLimit(kAllocationLimitMB);
}

// Decodes what the checks before it let through.
DecodedPicture ReadPicture(QImageReader& reader, PictureType type, QSize bound, const QString& label) {
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return {{}, {}, CannotShow(label, "its frame header is broken")};
  // JPEG is decoded at a reduced scale directly; the plugins decode whole and reduce.
  const QSize decodeSize = TraitsOf(type).decoding == PictureDecoding::Jpeg
                               ? JpegDecodeSize(size, bound)
                               : FitPicture(size, QRect(QPoint(), bound)).size();
  if (decodeSize != size) reader.setScaledSize(decodeSize);
  DecodedPicture result{{}, size, {}};
  // The JPEG decoder tells no more than that it failed.
  if (!reader.read(&result.picture)) result.problem = CannotShow(label, "its picture data is damaged or cut short");
  return result;
}

}  // namespace

// A JPEG is walked whole before it is decoded, so everything that can be
// refused without decoding a pixel is refused here, and the decoder is given
// only the segments it needs.
DecodedPicture DecodeJpeg(version::ByteSource& source, QSize bound, const QString& label, qint64 maxPixels) {
  // The start-of-image marker first: a file of anything else is not walked
  // at all. What follows it may be stray bytes before the first segment,
  // which the walk passes over as libjpeg does.
  const auto start = source.Read(0, 2);
  if (!start || (*start)[0] != 0xFF || (*start)[1] != 0xD8)
    return {{}, {}, CannotShow(label, "it is no JPEG file, or its header is broken")};
  const JpegLayout layout = ReadJpegLayout(source, kMaxJpegScans);
  if (layout.scans > kMaxJpegScans) return {{}, {}, TooManyScans(label)};
  if (!layout.frame) return {{}, {}, CannotShow(label, "its frame header is broken")};
  const QSize size(layout.frame->width, layout.frame->height);
  if (qint64(size.width()) * size.height() > maxPixels) return {{}, {}, TooLarge(label, size)};
  // Qt's allocation limit bounds the decoded picture alone, not what libjpeg
  // holds besides it.
  if (OverLimit(qint64(JpegCoefficientBytes(layout)) + DecodedBytes(JpegDecodeSize(size, bound), QImage::Format_RGB32)))
    return {{}, {}, OverMemory(label)};
  TkvJpegStream stream(source);
  stream.open(QIODevice::ReadOnly);
  QImageReader reader;
  Bind(reader, &stream, PictureType::Jpeg);
  DecodedPicture decoded = ReadPicture(reader, PictureType::Jpeg, bound, label);
  // libjpeg shows what it could read of damaged data and tells only the terminal.
  if (decoded.problem.isEmpty() && layout.ending != JpegPiece::Ending::Complete)
    decoded.warning = QStringLiteral("%1: its picture data is %2; the part that could be read is shown.")
                          .arg(label, layout.ending == JpegPiece::Ending::CutShort ? QStringLiteral("cut short")
                                                                                   : QStringLiteral("damaged"));
  return decoded;
}

std::optional<PictureType> PictureTypeOfFile(const QString& fileName) {
  return PictureTypeOf(FileNameBytes(QFileInfo(fileName).fileName()).toStdString());
}

namespace {

// The size the header states, checked against the pixel limit, or why the
// file cannot be shown.
PictureHeader StatedHeader(version::ByteSource& source, std::optional<PictureType> type, const QString& label,
                           std::optional<std::uint64_t> readBudget = std::nullopt) {
  if (!type || TraitsOf(*type).sizeInMetadata) return {};
  // A bitmap's header tells in a few bytes all that could keep it from being decoded.
  if (type == PictureType::Bitmap) {
    if (const std::string problem = BitmapFileProblem(source, kMaxPicturePixels); !problem.empty())
      return {{}, CannotShow(label, problem)};
  }
  version::BudgetedSource budgeted(source, readBudget.value_or(UINT64_MAX));
  const auto size = ReadPictureDimensions(budgeted);
  if (!size && budgeted.Exhausted()) return {{}, {}, true};
  if (!size || size->type != *type)
    return {{}, CannotShow(label, "it is no " + std::string(TraitsOf(*type).name) + " file, or its header is broken")};
  if (qint64(size->width) * size->height > kMaxPicturePixels)
    return {{}, TooLarge(label, QSize(size->width, size->height))};
  return {QSize(size->width, size->height), {}};
}

// A HEIF or AVIF picture, or a raw file's preview, through the picture library.
DecodedPicture DecodeForeign(const QString& fileName, bool raw, QSize bound, const QString& label) {
  ForeignPicture decoded;
  try {
    decoded = DecodeForeignPictureOf(FileNameBytes(fileName).toStdString(), raw, bound.width(), bound.height());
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
  RegularFile opened(FileNameBytes(fileName).toStdString());
  if (opened.RefusedType() != 0)
    return QStringLiteral("%1 is not a picture file: it is a folder, a pipe or a device.").arg(Quoted(fileName));
  if (!opened.IsOpen())
    return QStringLiteral("%1 cannot be opened: %2.").arg(Quoted(fileName), QString::fromLocal8Bit(opened.Reason()));
  const int fd = opened.Release();
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return QStringLiteral("%1 cannot be opened: %2.").arg(Quoted(fileName), file.errorString());
  }
  return {};
}

PictureHeader ReadPictureHeader(const QString& fileName, std::optional<std::uint64_t> readBudget) {
  QFile file;
  if (QString problem = OpenRegularFile(fileName, file); !problem.isEmpty()) return {{}, problem};
  OpenFileSource source(file);
  return StatedHeader(source, PictureTypeOfFile(fileName), Quoted(fileName), readBudget);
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
  const std::optional<PictureType> type = PictureTypeOfFile(fileName);
  const QString label = Quoted(fileName);
  if (!type) return {{}, {}, CannotShow(label, "its frame header is broken")};
  OpenFileSource source(file);
  switch (TraitsOf(*type).decoding) {
    case PictureDecoding::Bitmap:
      return DecodeBitmapFile(file, bound, label);
    case PictureDecoding::Library:
      // Its own header first: a file that claims too much is refused unread.
      if (const PictureHeader header = StatedHeader(source, type, label); !header.problem.isEmpty())
        return {{}, {}, header.problem};
      return DecodeForeign(fileName, false, bound, label);
    case PictureDecoding::RawPreview:
      return DecodeForeign(fileName, true, bound, label);
    case PictureDecoding::Jpeg: {
      const FileStamp opened = StampOf(file);
      DecodedPicture decoded = DecodeJpeg(source, bound, label, kMaxPicturePixels);
      // What was read of a file cut or written over meanwhile is no picture of it.
      if (source.ReadFailed() || StampOf(file) != opened)
        return {{}, {}, CannotShow(label, "it changed while it was read")};
      return decoded;
    }
    case PictureDecoding::ImagePlugin:
      break;
  }
  // Every plugin's type refused for the same reasons, from the size its header states.
  const PictureHeader header = StatedHeader(source, type, label);
  if (!header.problem.isEmpty()) return {{}, {}, header.problem};
  if (!file.seek(0)) return {{}, {}, CannotShow(label, "it changed while it was read")};
  QImageReader reader;
  Bind(reader, &file, *type);
  // The plugins decode the whole picture before reducing it.
  if (OverLimit(DecodedBytes(header.size, reader.imageFormat()))) return {{}, {}, OverMemory(label)};
  return ReadPicture(reader, *type, bound, label);
}

DecodedPicture DecodeJpegBytes(const QByteArray& jpeg, QSize bound, qint64 maxPixels) {
  version::MemorySource source(
      version::Bytes(reinterpret_cast<const std::uint8_t*>(jpeg.constData()), static_cast<std::size_t>(jpeg.size())));
  return DecodeJpeg(source, bound, QStringLiteral("The embedded picture"), maxPixels);
}

}  // namespace kv
