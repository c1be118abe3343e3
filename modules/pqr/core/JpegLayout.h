// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/core/version/ByteSource.h"
#include "modules/pqr/core/JpegWalk.h"

namespace kv {

// A JPEG's frame header (SOFn).
struct JpegFrame {
  std::uint8_t marker = 0;
  int precision = 0;
  int width = 0;
  int height = 0;
  struct Sampling {
    int horizontal = 1;
    int vertical = 1;
  };
  std::vector<Sampling> components;  // each 1 to 4 both ways
};

// What a JPEG's decoder will meet, learnt by walking the whole of it once
// before a pixel is decoded.
struct JpegLayout {
  std::optional<JpegFrame> frame;  // the first frame header, when it reads whole and sound
  int scans = 0;                   // counting stops past the limit given
  int firstScanComponents = 0;
  JpegPiece::Ending ending = JpegPiece::Ending::Complete;
};

JpegLayout ReadJpegLayout(version::ByteSource& source, int scanLimit);

// The bytes libjpeg holds for the picture's coefficients when its data comes
// in more than one scan (a progressive frame, or a first scan without every
// component): 64 coefficients of 2 bytes for each 8 x 8 block of each
// component, whatever scale the picture is decoded at. None for a single
// scan, decoded a row of blocks at a time.
std::uint64_t JpegCoefficientBytes(const JpegLayout& layout);

}  // namespace kv
