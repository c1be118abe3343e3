// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "common/core/Separators.h"

namespace kv {

// Megapixels in the general rendering with the regional separators, cut (not
// rounded) to four characters, then " MPix": 2592 x 1944 -> "5,03 MPix",
// 1 x 1 -> "1E-6 MPix". The cut never shortens the integer part, so ten
// thousand megapixels and more keep their magnitude.
std::string MegapixelText(std::int64_t width, std::int64_t height, const Separators& sep);

// Bytes / 1024 to the nearest integer (exact halves to even), then " KB":
// 1536 -> "2 KB", 2560 -> "2 KB".
std::string KilobyteText(std::int64_t byteCount);

// "4000 x 3000"; empty when the width is less than 1.
std::string DimensionText(int width, int height);

}  // namespace kv
