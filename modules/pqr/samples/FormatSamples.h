// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

#include "modules/pqr/metadata/samples/SampleHeif.h"

// Pictures of the formats besides JPEG and bitmap, made in memory for the
// panel's tests, the stress files and the fuzzer's seeds.
namespace kv::samples {

// picture written by Qt's own writer of format ("png", "webp", "tiff").
QByteArray PictureAs(const QImage& picture, const char* format);

// Small but otherwise valid files whose headers claim width x height: the
// size a viewer reads before it decodes a pixel.
QByteArray PngClaiming(quint32 width, quint32 height);  // IHDR, its checksum kept right
// A VP8X chunk put before the frame; a canvas side is at most 2^24.
QByteArray WebPClaiming(quint32 width, quint32 height);
QByteArray TiffClaiming(quint32 width, quint32 height);  // IFD0's width and length
// A HEIF whose one picture item has an ispe of that size and 64 bytes of data.
QByteArray HeifClaiming(quint32 width, quint32 height);

// A HEIF or AVIF file as heif-enc writes it (32-bit box sizes, its items'
// data after its meta box) with a property added after those of its primary
// picture: a turn of quarterTurns times 90 degrees anticlockwise (irot), a
// clean aperture that crops the picture as turned or cropped so far (clap),
// or a colour description by matrix coefficients and range (an nclx colr
// box), which heif-enc itself does not write.
QByteArray HeifTurned(const QByteArray& heif, int quarterTurns);
QByteArray HeifCropped(const QByteArray& heif, Fraction width, Fraction height, Fraction horizontalOffset = {},
                       Fraction verticalOffset = {});
QByteArray HeifWithColour(const QByteArray& heif, int matrixCoefficients, bool fullRange);

}  // namespace kv::samples
