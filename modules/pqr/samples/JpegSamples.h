// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "modules/pqr/metadata/samples/SampleJpeg.h"

// JPEG files of the layouts a decoder must bound, made for the panel's
// tests, the fuzzer's seeds and the benchmarks.
namespace kv::samples {

enum class JpegScans {
  Interleaved,     // baseline, one scan of every component
  OneByOne,        // baseline, one scan per component: decoded from a whole-picture buffer
  Progressive,     // a DC scan of every component, then an AC scan of each
};

// A flat grey picture written by hand: every coefficient zero, coded with
// Huffman tables of one code each, so its scans take two bits a block or
// less. Three components are YCbCr, four CMYK (with Adobe's segment); each
// sampled 1 x 1. Without data the scan headers follow one another with a
// byte of coded data each: a frame of any size in a few hundred bytes.
QByteArray FlatJpeg(quint16 width, quint16 height, JpegScans scans, int components = 3, bool withData = true);

// A progressive 15800 x 15800 frame in a few hundred bytes, whose decoding
// would hold 1.5 GB of coefficients (2 GB as CMYK).
QByteArray HugeFrameProgressiveJpeg(int components = 3);

// A 150 x 91 picture with count empty comment segments before its frame,
// and the segments of meta after them: the decodable form of
// ManyCommentSegmentsBytes.
QByteArray ManyCommentSegmentsJpeg(int count, const Jpeg& meta = {});

// The first half of a 640 x 480 photo-like JPEG.
QByteArray CutShortJpeg();

}  // namespace kv::samples
