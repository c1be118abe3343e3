// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/MetadataEntry.h"

#include "modules/pqr/metadata/HeifPicture.h"
#include "modules/pqr/metadata/MetadataDecoder.h"
#include "modules/pqr/metadata/ReadPictureMetadata.h"
#include "modules/pqr/metadata/RegularFileSource.h"

extern "C" __attribute__((visibility("default"))) void kv_read_picture_metadata(
    const char* fileName, kv::PictureMetadata* found) {
  kv::PictureMetadataReader reader;
  *found = kv::ReadPictureMetadata(reader, fileName);
}

extern "C" __attribute__((visibility("default"))) void kv_decode_foreign_picture(
    const char* fileName, bool raw, int boundWidth, int boundHeight, kv::ForeignPicture* decoded) {
  kv::RegularFileSource source(fileName);
  if (!source.Problem().empty()) {
    decoded->problem = source.Problem();
    return;
  }
  // Both the preview and the stated size are read from the one map of the file.
  if (raw) {
    auto preview = kv::LargestJpegPreview(source);
    if (!preview) {
      decoded->problem = "it is no camera raw file this program reads, or it is damaged";
    } else {
      decoded->jpeg = std::move(*preview);
      // The size to show when the preview is damaged or missing; the pages are read apart.
      const kv::MetadataContents stated = kv::ReadMetadata(source, kv::MetadataDetail::Summary);
      decoded->width = stated.statedWidth;
      decoded->height = stated.statedHeight;
    }
  } else if (source.Size() > kv::kMaxForeignPictureBytes) {
    // libheif reads the whole file into memory while it parses; one larger
    // than a decoded picture may be is refused unread.
    decoded->problem = "the file is larger than this program decodes";
    return;
  } else {
    *decoded = kv::DecodeHeif(source, boundWidth, boundHeight);
  }
  // What was read of a file that changed meanwhile may be part old, part new, or zeros.
  if (source.Changed()) {
    *decoded = {};
    decoded->problem = "it changed while it was read";
  }
}
