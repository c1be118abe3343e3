// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/MetadataLoader.h"

#include "common/core/PrivateLibrary.h"
#include "modules/pqr/MetadataEntry.h"

// Linked in (tests), the entry is used as it is; otherwise it is null here.
#pragma weak kv_read_picture_metadata

namespace kv {

PictureMetadata ReadPictureMetadataOf(const std::string& fileName) {
  using ReadFn = void (*)(const char*, PictureMetadata*);
  // Read from the background jobs: the one-time load is a thread-safe static
  // (one that throws is tried again at the next call).
  static const ReadFn entry = [] {
    if (&kv_read_picture_metadata != nullptr) return &kv_read_picture_metadata;
    return reinterpret_cast<ReadFn>(LoadPrivateFunction("kelvane-pictures.so", "pictures",
                                                        kReadPictureMetadataSymbol, "the picture reader"));
  }();
  PictureMetadata found;
  entry(fileName.c_str(), &found);
  return found;
}

}  // namespace kv
