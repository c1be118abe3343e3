// SPDX-License-Identifier: GPL-3.0-or-later
// Luma and chroma as a video decoder leaves them reduced to RGB pixels: the
// colours of each matrix and range, and every sample of odd-sized planes
// counted with none read beyond them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "modules/pqr/core/YCbCrReduction.h"

namespace {

// Planes of exactly their size, so a read past one is caught by the address checker.
struct Planes {
  std::vector<std::uint8_t> y, cb, cr;
  kv::YCbCr420Planes view;
  Planes(int width, int height, std::uint8_t luma, std::uint8_t blue, std::uint8_t red)
      : y(std::size_t(width) * height, luma),
        cb(std::size_t((width + 1) / 2) * ((height + 1) / 2), blue),
        cr(cb.size(), red) {
    view = {y.data(), cb.data(), cr.data(), width, (width + 1) / 2, (width + 1) / 2, width, height};
  }
};

std::vector<std::uint8_t> Reduce(const Planes& planes, const kv::YCbCrMatrix& matrix, int width, int height) {
  std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4, 0);
  kv::ReduceYCbCr420ToRgba(planes.view, matrix, width, height, rgba.data(), width * 4);
  return rgba;
}

TEST(YCbCrReductionTest, EachMatrixAndRangeGivesItsColours) {
  // Pure colours as each standard codes them, and grey, which no matrix changes.
  const struct {
    const char* name;
    int code;
    bool fullRange;
    std::uint8_t y, cb, cr;
    int r, g, b;
  } cases[] = {
      {"BT.601 full red", 6, true, 76, 85, 255, 255, 0, 0},
      {"BT.601 full blue", 6, true, 29, 255, 107, 0, 0, 255},
      {"BT.470 full green", 5, true, 150, 44, 21, 0, 255, 0},
      {"BT.601 video red", 6, false, 81, 90, 240, 255, 0, 0},
      {"BT.601 video white", 6, false, 235, 128, 128, 255, 255, 255},
      {"BT.601 video black", 6, false, 16, 128, 128, 0, 0, 0},
      {"BT.709 full red", 1, true, 54, 99, 255, 255, 0, 0},
      {"BT.709 video red", 1, false, 63, 102, 240, 255, 0, 0},
      {"BT.709 video green", 1, false, 173, 42, 26, 0, 255, 0},
      {"BT.2020 full red", 9, true, 67, 92, 255, 255, 0, 0},
      {"full grey", 1, true, 100, 128, 128, 100, 100, 100},
      {"video grey", 9, false, 126, 128, 128, 128, 128, 128},
      {"beyond the range is clipped", 6, true, 250, 128, 255, 255, 159, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto matrix = kv::MatrixFromCode(c.code, c.fullRange);
    ASSERT_TRUE(matrix);
    const auto rgba = Reduce(Planes(4, 4, c.y, c.cb, c.cr), *matrix, 2, 2);
    for (std::size_t p = 0; p < rgba.size(); p += 4) {
      EXPECT_NEAR(rgba[p], c.r, 1);
      EXPECT_NEAR(rgba[p + 1], c.g, 1);
      EXPECT_NEAR(rgba[p + 2], c.b, 1);
      EXPECT_EQ(rgba[p + 3], 255);
    }
  }
}

TEST(YCbCrReductionTest, CodesWithoutTwoWeightsAreLeftToTheFullConversion) {
  // Identity (RGB as it is), unspecified, reserved, YCgCo, constant luminance, chromaticity-derived, ICtCp.
  for (const int code : {0, 2, 3, 8, 10, 11, 12, 13, 14, 255}) EXPECT_FALSE(kv::MatrixFromCode(code, true)) << code;
}

TEST(YCbCrReductionTest, OddSizesCountTheirEdgeSamplesAndReadNoneBeyond) {
  const struct {
    int width, height, outWidth, outHeight;
  } cases[] = {{5, 3, 2, 1}, {7, 7, 3, 3}, {3, 1, 1, 1}, {1001, 751, 542, 406}, {641, 481, 640, 480}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " to " << c.outWidth << " x " << c.outHeight);
    // A plain colour stays exactly that colour at every edge: the weights of a
    // part-covered sample are its share of the pixel, summing to one.
    const auto plain = Reduce(Planes(c.width, c.height, 120, 90, 200), kv::YCbCrMatrix{}, c.outWidth, c.outHeight);
    const auto expected = Reduce(Planes(2, 2, 120, 90, 200), kv::YCbCrMatrix{}, 1, 1);
    for (std::size_t p = 0; p < plain.size(); p += 4)
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), plain.begin() + std::ptrdiff_t(p))) << "pixel " << p / 4;

    // Red only in the last chroma column and row, which covers a single luma
    // column and row of an odd side: the last output pixel shows some of it.
    Planes edge(c.width, c.height, 128, 128, 128);
    const int chromaWidth = (c.width + 1) / 2;
    for (int y = 0; y < (c.height + 1) / 2; ++y) edge.cr[std::size_t(y) * chromaWidth + chromaWidth - 1] = 255;
    const auto shown = Reduce(edge, kv::YCbCrMatrix{}, c.outWidth, c.outHeight);
    const std::size_t last = (std::size_t(c.outHeight - 1) * c.outWidth + c.outWidth - 1) * 4;
    EXPECT_GT(shown[last], 128 + 5);
    EXPECT_EQ(shown[0], c.outWidth > 1 ? 128 : shown[last]);
  }
}

}  // namespace
