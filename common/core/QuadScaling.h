// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kv {

// Binary128 arithmetic (in software): 113 significant bits, so a value scaled
// by a power of ten keeps some 15 decimal digits of margin over a long double.
using Quad = __float128;

// y * 10^n for |n| < 8192, largest steps first so that no intermediate leaves
// the range. The result is within a few 1e-33 of the exact product, relatively.
Quad ScaleByPowerOfTen(Quad y, int n);

}  // namespace kv
