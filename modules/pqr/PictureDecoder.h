// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include "common/core/version/ByteSource.h"
#include "modules/pqr/core/PictureTypes.h"

class QFile;

namespace kv {

// The type a picture's name tells (any case), which chooses its decoder;
// none for every other name. A "." inside a folder name does not count.
std::optional<PictureType> PictureTypeOfFile(const QString& fileName);

// Opens fileName for reading if it is a regular file. A pipe, a folder, a
// device or a link to one is refused without a read that could block or run
// on forever. Gives the message for the user, empty when the file is open.
QString OpenRegularFile(const QString& fileName, QFile& file);

// The largest picture the program decodes; a header claiming more is refused
// before any pixel is decoded.
constexpr qint64 kMaxPicturePixels = 250'000'000;
// Scans a progressive JPEG may have; real ones have about ten, and each scan
// costs a pass over the whole picture.
constexpr int kMaxJpegScans = 500;

struct PictureHeader {
  QSize size;       // the picture's own size in pixels
  QString problem;  // why it cannot be shown; empty when it can
  // The header lies past what the read was allowed: neither its size nor a
  // problem is known yet.
  bool beyondBudget = false;
};

// The size the picture's header states, read by the core's header reader
// (as the command line reads it) from a bounded part of the file, and checked
// against the limits above; the file must be of the kind its extension names,
// and a bitmap's header must allow its decoding. The window shows the size
// when there is no problem; the decode, which checks all of it again, gives
// the message. With a read budget, the header reader reads no more than that
// many bytes in all (thousands of segments before a JPEG's frame take more).
PictureHeader ReadPictureHeader(const QString& fileName, std::optional<std::uint64_t> readBudget = std::nullopt);

struct DecodedPicture {
  QImage picture;
  QSize fullSize;
  QString problem;  // why no picture is shown
  QString warning = {};  // said beside a picture shown from damaged or cut-short data
};

// The picture decoded large enough to cover bound when reduced to fit it
// (never larger than the picture itself). JPEG is decoded by libjpeg at 1/2,
// 1/4 or 1/8 directly, once its frame shows the decoding fits the memory
// limit, and read through bounded reads, so a file that changes meanwhile is
// refused and never ends the program. A bitmap is decoded by the core
// reduced as its rows are read, so a big picture never exists whole in
// memory. HEIF and AVIF are decoded by
// libheif, from the smallest of its thumbnails that covers bound where it
// has one, an ordinary 8-bit picture reduced from its luma and chroma as
// they come from the decoder, any other converted whole and reduced; a raw
// file shows its largest JPEG preview, and one without a preview shows no
// picture and no message.
DecodedPicture DecodePicture(const QString& fileName, QSize bound);

// The same for a JPEG read from source, named label in messages, refused
// above maxPixels. Nothing past its signature is read unless that is a
// JPEG's, and nothing past its end-of-image marker.
DecodedPicture DecodeJpeg(version::ByteSource& source, QSize bound, const QString& label, qint64 maxPixels);

// The same for a JPEG held in memory (an embedded thumbnail).
DecodedPicture DecodeJpegBytes(const QByteArray& jpeg, QSize bound, qint64 maxPixels);

// The size a JPEG of fullSize is decoded at to cover bound: the smallest
// libjpeg scale (1/8, 1/4, 1/2 or 1) whose result is at least the fitted size.
QSize JpegDecodeSize(QSize fullSize, QSize bound);

}  // namespace kv
