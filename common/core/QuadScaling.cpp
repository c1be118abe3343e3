// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/QuadScaling.h"

#include <array>
#include <cstddef>

namespace kv {
namespace {

// Entries for bits 0 to 12 add up to exponents of at most 8191; higher bits of n would be ignored.
constexpr std::size_t kPowerCount = 13;

struct PowerTables {
  std::array<Quad, kPowerCount> up;    // 10^(2^i)
  std::array<Quad, kPowerCount> down;  // 10^-(2^i): multiplying beats dividing in software
};

const PowerTables& PowersOfTen() {
  static const PowerTables tables = [] {
    PowerTables t{};
    t.up[0] = 10;
    t.down[0] = static_cast<Quad>(1) / 10;
    for (std::size_t i = 1; i < kPowerCount; ++i) {
      t.up[i] = t.up[i - 1] * t.up[i - 1];
      // Taken from up rather than by squaring down, as 0.1 is inexact in binary and each squaring
      // would double its relative error.
      t.down[i] = static_cast<Quad>(1) / t.up[i];
    }
    return t;
  }();
  return tables;
}

}  // namespace

Quad ScaleByPowerOfTen(Quad y, int n) {
  const auto& table = n < 0 ? PowersOfTen().down : PowersOfTen().up;
  const unsigned k = static_cast<unsigned>(n < 0 ? -n : n);
  // Each set bit of k picks one factor: 17 multiplies by 10^16, then by 10.
  for (std::size_t i = kPowerCount; i-- > 0;)
    if (k & (1u << i)) y *= table[i];
  return y;
}

}  // namespace kv
