// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the picture-metadata reader, as if a file held them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modules/pqr/metadata/MetadataDecoder.h"

namespace {

// What the panel shows must be one line of bounded length, whatever the file held.
void CheckShown(const std::string& text, std::size_t maxBytes) {
  if (text.size() > maxBytes) std::abort();
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::version::MemorySource source({data, size});
  const kv::MetadataContents contents = kv::ReadMetadata(source);
  for (const auto* tags : {&contents.mainTags, &contents.makerTags, &contents.thumbnailTags}) {
    for (const kv::TagRecord& tag : *tags) {
      CheckShown(tag.shown.name, 4 * 81);
      CheckShown(tag.shown.value, 4 * 201);
    }
  }
  for (const std::string& line : contents.iptcLines) CheckShown(line, 4 * (81 + 2001) + 3);
  CheckShown(contents.comment, 4 * 65536);
  const auto& jpeg = contents.thumbnailJpeg;
  if (!jpeg.empty() && (jpeg.size() < 3 || jpeg[0] != 0xFF || jpeg[1] != 0xD8)) std::abort();
  return 0;
}
