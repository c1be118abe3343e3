// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace kv {

// An 8-bit 4:2:0 picture as a video decoder leaves it: a luma plane of
// width x height and two chroma planes of half that, rounded up.
struct YCbCr420Planes {
  const std::uint8_t* y = nullptr;
  const std::uint8_t* cb = nullptr;
  const std::uint8_t* cr = nullptr;
  int yStride = 0;
  int cbStride = 0;
  int crStride = 0;
  int width = 0;
  int height = 0;
};

// How luma and chroma make red, green and blue: the red and blue weights of
// the matrix, and whether the samples use the full 0-255 range or the video
// range (luma 16-235, chroma 16-240).
struct YCbCrMatrix {
  double kr = 0.299;
  double kb = 0.114;
  bool fullRange = true;
};

// The matrix of an ITU-T H.273 matrix_coefficients code; none for the codes
// that are no pair of red and blue weights on the non-constant-luminance
// formula (identity, unspecified, YCgCo, BT.2020 constant luminance,
// SMPTE ST 2085, chromaticity-derived, ICtCp) or are reserved, which the
// caller leaves to a full conversion.
std::optional<YCbCrMatrix> MatrixFromCode(int matrixCoefficients, bool fullRange);

// planes reduced to outWidth x outHeight (at most the planes' size) as RGBA
// with opaque alpha, rows outStride bytes apart: each output pixel is the
// area-weighted mean of the luma and chroma samples it covers, converted
// once. A 12 MP picture is read once and never converted whole.
void ReduceYCbCr420ToRgba(const YCbCr420Planes& planes, const YCbCrMatrix& matrix, int outWidth, int outHeight,
                          std::uint8_t* out, int outStride);

}  // namespace kv
