// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/MetadataLoader.h"

#include "common/core/PrivateLibrary.h"
#include "modules/pqr/MetadataEntry.h"

namespace kv {

namespace {

// An entry of the picture library, loaded on first use.
template <typename Fn>
Fn Entry(const char* symbol) {
  return reinterpret_cast<Fn>(LoadPrivateFunction("kelvane-pictures.so", "pictures", symbol, "the picture reader"));
}

}  // namespace

PictureMetadata ReadPictureMetadataOf(const std::string& fileName) {
  // Read from the background jobs: the one-time load is a thread-safe static
  // (one that throws is tried again at the next call).
  static const auto entry = Entry<decltype(&kv_read_picture_metadata)>(kReadPictureMetadataSymbol);
  PictureMetadata found;
  entry(fileName.c_str(), &found);
  return found;
}

ForeignPicture DecodeForeignPictureOf(const std::string& fileName, bool raw, int boundWidth, int boundHeight) {
  static const auto entry = Entry<decltype(&kv_decode_foreign_picture)>(kDecodeForeignPictureSymbol);
  ForeignPicture decoded;
  entry(fileName.c_str(), raw, boundWidth, boundHeight, &decoded);
  return decoded;
}

}  // namespace kv
