// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// Files made to probe the picture panel where a careful user or an attacker
// would: legal layouts at the sizes that once held the window, and a header
// that lies. Made by the tests, the benchmark and the fuzzer's seeds; never
// kept in the repository.
namespace kv::samples {

enum class StressScale {
  Full,   // at the size that matters: a megabyte of keywords, 96 MP, 300 MB
  Small,  // the same layouts a few kilobytes large, for a fuzzer's seeds
};

struct StressFile {
  QString path;
  // False for a file the panel must refuse with a message.
  bool shown = true;
};

// Writes the stress files into folder and gives them in a fixed order:
//   iptc-keywords.jpg       90,908 short keywords over 16 APP13 segments (about 1 MB)
//   exif-65535.jpg          an EXIF directory claiming 65,535 entries, as many as fit
//   maker-note-limit.jpg    a maker note of 256 entries filling what is left of its EXIF segment
//   comment-60k.jpg         a comment of 60 KB
//   progressive-24mp.jpg    6000 x 4000, progressive
//   huge-96mp.jpg           12000 x 8000
//   bitmap-30000.bmp        a bitmap header claiming 30,000 x 30,000 pixels
//   png-100000.png          a PNG whose IHDR claims 100,000 x 100,000 pixels
//   webp-canvas.webp        a WebP whose VP8X canvas claims 2^24 x 2^24 pixels
//   tiff-100000.tif         a TIFF whose IFD0 claims 100,000 x 100,000 pixels
//   heif-100000.heic        a HEIF whose ispe claims 100,000 x 100,000 pixels
//   huge-frame.jpg          a progressive frame claiming 15800 x 15800 in a few hundred bytes
//   comments-200k.jpg       200,000 empty comment segments before a camera-like JPEG's frame
//   tail-300mb.jpg          a small JPEG followed by a tail up to 300 MB
//   zeros-4gb.jpg           4 GB of zeros
//   raw-500mb.dng           a camera raw file of 500 MB, its directories at its end
// Each JPEG but the 96 MP one carries EXIF, so its pages show. The types
// besides JPEG and bitmap are taken only with "All picture types" on.
std::vector<StressFile> WriteStressFiles(const QString& folder, StressScale scale);

}  // namespace kv::samples
