// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/core/version/ByteSource.h"
#include "modules/pqr/core/ForeignPicture.h"

namespace kv {

// The primary picture of a HEIF or AVIF file read from source, decoded by
// libheif with its rotation and mirroring applied, reduced to fit
// boundWidth x boundHeight as the panel fits it. Where one of the primary's
// thumbnails, in its proportions, covers that, the smallest such is decoded
// instead, as the primary at its own size. An 8-bit 4:2:0 picture of even
// sides without alpha is reduced from its luma and chroma as decoded; any
// other, or one at its full size, or any when the bound is empty, comes
// whole as libheif converts it, for the caller to reduce. A picture whose
// pixels would take more than kMaxForeignPictureBytes is refused before
// decoding.
ForeignPicture DecodeHeif(version::ByteSource& source, int boundWidth, int boundHeight);

}  // namespace kv
