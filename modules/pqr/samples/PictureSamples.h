// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "modules/pqr/metadata/samples/SampleJpeg.h"

// Decodable pictures made to measure for the panel's tests and benchmark.
namespace kv::samples {

// A picture of that size fading diagonally through three colours, with no
// edge in it.
QImage SmoothPicture(int width, int height);

// The smooth picture with lines across it, so JPEG has something to code.
QImage PatternPicture(int width, int height, QImage::Format format = QImage::Format_RGB32);

// The pattern with grain over it, so it codes to the size of a camera's picture.
QImage GrainyPicture(int width, int height);

// picture encoded as JPEG (progressive when asked) with the metadata
// segments of meta (EXIF, IPTC, comment) right after its start.
QByteArray JpegWith(const QImage& picture, const Jpeg& meta = {}, bool progressive = false, int quality = 85);
// The same with the segments of a made-to-measure JPEG's bytes, those from
// after its start up to its frame header.
QByteArray JpegWithSegments(const QImage& picture, const Bytes& described, bool progressive = false,
                            int quality = 85);

void WriteFile(const QString& path, const QByteArray& bytes);

}  // namespace kv::samples
