// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modules/pqr/core/ForeignPicture.h"
#include "modules/pqr/core/PictureMetadata.h"

// The one entry of the picture reader as a loadable library: Exiv2 and what it
// brings cost the program a tenth of its start-up when linked in, so the
// program loads it when the first picture's metadata is read. Tests link the
// entry in instead, and their programs export it for the loader to find.
extern "C" void kv_read_picture_metadata(const char* fileName, kv::PictureMetadata* found);
// The decoders that come with it: a HEIF or AVIF file's picture, reduced to
// fit boundWidth x boundHeight where it can be, or a camera raw file's largest
// JPEG preview (raw true; the bound is left to the JPEG decoder).
extern "C" void kv_decode_foreign_picture(const char* fileName, bool raw, int boundWidth, int boundHeight,
                                          kv::ForeignPicture* decoded);

namespace kv {
inline constexpr char kReadPictureMetadataSymbol[] = "kv_read_picture_metadata";
inline constexpr char kDecodeForeignPictureSymbol[] = "kv_decode_foreign_picture";
}  // namespace kv
