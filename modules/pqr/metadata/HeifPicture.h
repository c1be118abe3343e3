// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "modules/pqr/core/ForeignPicture.h"

namespace kv {

// The primary picture of a HEIF or AVIF file held in memory, decoded whole by
// libheif with its rotation and mirroring applied. A picture whose pixels
// would take more than kMaxForeignPictureBytes is refused before decoding.
ForeignPicture DecodeHeif(const std::uint8_t* data, std::size_t size);

}  // namespace kv
