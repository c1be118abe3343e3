// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/YCbCrReduction.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv {
namespace {

// For each output position along one side, the source samples it covers and
// their weights (the share of each sample inside it), the weights summing to 1.
struct AreaWeights {
  std::vector<int> first;     // the first sample of each output position
  std::vector<int> begin;     // where its weights start in weights; one more entry at the end
  std::vector<float> weights;

  // outCount positions of step samples each, over a side of length samples;
  // the last position may reach past the side by less than one sample (the
  // chroma of an odd luma side), and only the part inside counts.
  AreaWeights(int outCount, double step, int length) {
    first.reserve(outCount);
    begin.reserve(outCount + 1);
    for (int o = 0; o < outCount; ++o) {
      const double from = o * step;
      const double to = std::min((o + 1) * step, double(length));
      const int lo = std::min(int(from), length - 1);
      const int hi = std::max(lo + 1, std::min(int(std::ceil(to)), length));
      first.push_back(lo);
      begin.push_back(int(weights.size()));
      const std::size_t start = weights.size();
      double total = 0;
      for (int i = lo; i < hi; ++i) {
        const double share = std::max(0.0, std::min(to, i + 1.0) - std::max(from, double(i)));
        weights.push_back(float(share));
        total += share;
      }
      for (std::size_t k = start; k < weights.size(); ++k)
        weights[k] = total > 0 ? float(weights[k] / total) : 1.0f / float(hi - lo);
    }
    begin.push_back(int(weights.size()));
  }
  int Count(int o) const { return begin[o + 1] - begin[o]; }
  const float* Of(int o) const { return weights.data() + begin[o]; }
};

// One plane reduced a row of output at a time: the rows an output row covers
// summed by weight into sums, then the columns of each output pixel.
class PlaneReducer {
 public:
  PlaneReducer(const std::uint8_t* plane, int stride, int width, int height, int outWidth, int outHeight, double stepX,
               double stepY)
      : plane_(plane), stride_(stride), columns_(outWidth, stepX, width), rows_(outHeight, stepY, height),
        sums_(width) {}

  // The means of output row oy, outWidth of them, into means.
  void Row(int oy, float* means) {
    std::fill(sums_.begin(), sums_.end(), 0.0f);
    const int width = int(sums_.size());
    const float* rowWeights = rows_.Of(oy);
    for (int k = 0; k < rows_.Count(oy); ++k) {
      const std::uint8_t* samples = plane_ + std::size_t(rows_.first[oy] + k) * std::size_t(stride_);
      const float w = rowWeights[k];
      float* sums = sums_.data();
      for (int x = 0; x < width; ++x) sums[x] += w * float(samples[x]);
    }
    for (std::size_t ox = 0; ox < columns_.first.size(); ++ox) {
      const float* columnWeights = columns_.Of(int(ox));
      const float* sums = sums_.data() + columns_.first[ox];
      float mean = 0;
      for (int k = 0; k < columns_.Count(int(ox)); ++k) mean += columnWeights[k] * sums[k];
      means[ox] = mean;
    }
  }

 private:
  const std::uint8_t* plane_;
  int stride_;
  AreaWeights columns_;
  AreaWeights rows_;
  std::vector<float> sums_;
};

std::uint8_t ToByte(double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

std::optional<YCbCrMatrix> MatrixFromCode(int matrixCoefficients, bool fullRange) {
  switch (matrixCoefficients) {
    case 1: return YCbCrMatrix{0.2126, 0.0722, fullRange};     // BT.709
    case 4: return YCbCrMatrix{0.30, 0.11, fullRange};         // FCC
    case 5:                                                    // BT.470 B/G
    case 6: return YCbCrMatrix{0.299, 0.114, fullRange};       // BT.601
    case 7: return YCbCrMatrix{0.212, 0.087, fullRange};       // SMPTE 240M
    case 9: return YCbCrMatrix{0.2627, 0.0593, fullRange};     // BT.2020, non-constant luminance
    default: return std::nullopt;
  }
}

void ReduceYCbCr420ToRgba(const YCbCr420Planes& planes, const YCbCrMatrix& matrix, int outWidth, int outHeight,
                          std::uint8_t* out, int outStride) {
  const double stepX = double(planes.width) / outWidth;
  const double stepY = double(planes.height) / outHeight;
  const int chromaWidth = (planes.width + 1) / 2;
  const int chromaHeight = (planes.height + 1) / 2;
  PlaneReducer luma(planes.y, planes.yStride, planes.width, planes.height, outWidth, outHeight, stepX, stepY);
  PlaneReducer blue(planes.cb, planes.cbStride, chromaWidth, chromaHeight, outWidth, outHeight, stepX / 2, stepY / 2);
  PlaneReducer red(planes.cr, planes.crStride, chromaWidth, chromaHeight, outWidth, outHeight, stepX / 2, stepY / 2);

  // Video range stretches luma 16-235 and chroma 16-240 over 0-255.
  const double lumaScale = matrix.fullRange ? 1.0 : 255.0 / 219.0;
  const double lumaOffset = matrix.fullRange ? 0.0 : 16.0;
  const double chromaScale = matrix.fullRange ? 1.0 : 255.0 / 224.0;
  const double kg = 1.0 - matrix.kr - matrix.kb;
  const double crToRed = 2.0 * (1.0 - matrix.kr) * chromaScale;
  const double cbToBlue = 2.0 * (1.0 - matrix.kb) * chromaScale;
  const double crToGreen = crToRed * matrix.kr / kg;
  const double cbToGreen = cbToBlue * matrix.kb / kg;

  std::vector<float> y(outWidth), cb(outWidth), cr(outWidth);
  for (int oy = 0; oy < outHeight; ++oy) {
    luma.Row(oy, y.data());
    blue.Row(oy, cb.data());
    red.Row(oy, cr.data());
    std::uint8_t* pixel = out + std::size_t(oy) * std::size_t(outStride);
    for (int ox = 0; ox < outWidth; ++ox, pixel += 4) {
      const double l = (y[ox] - lumaOffset) * lumaScale;
      const double u = cb[ox] - 128.0;
      const double v = cr[ox] - 128.0;
      pixel[0] = ToByte(l + crToRed * v);
      pixel[1] = ToByte(l - cbToGreen * u - crToGreen * v);
      pixel[2] = ToByte(l + cbToBlue * u);
      pixel[3] = 255;
    }
  }
}

}  // namespace kv
