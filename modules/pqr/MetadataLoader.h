// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "modules/pqr/core/ForeignPicture.h"
#include "modules/pqr/core/PictureMetadata.h"

namespace kv {

// ReadPictureMetadata through the picture reader library, loaded on first use
// from beside the program or, installed, from lib/kelvane/pictures under its
// prefix.
// Throws kv::Error when the library cannot be loaded.
PictureMetadata ReadPictureMetadataOf(const std::string& fileName);

// A HEIF or AVIF file's picture, reduced to fit boundWidth x boundHeight
// where the library can, or a raw file's largest JPEG preview (raw true),
// decoded by the same library. Throws kv::Error as above.
ForeignPicture DecodeForeignPictureOf(const std::string& fileName, bool raw, int boundWidth, int boundHeight);

}  // namespace kv
