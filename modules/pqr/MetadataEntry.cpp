// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/MetadataEntry.h"

#include "modules/pqr/metadata/PictureMetadataReader.h"

extern "C" __attribute__((visibility("default"))) void kv_read_picture_metadata(
    const char* fileName, kv::PictureMetadata* found) {
  kv::PictureMetadataReader reader;
  *found = kv::ReadPictureMetadata(reader, fileName);
}
