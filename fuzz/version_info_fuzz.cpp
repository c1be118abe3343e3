// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the version information of arbitrary bytes, as if a file held them.
#include <cstdint>
#include <cstdlib>

#include "common/core/version/ByteSource.h"
#include "common/core/version/VersionBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::version::MemorySource source({data, size});
  kv::TFileVersionInfo info;
  kv::version::ReadVersionInfoFrom(source, info);
  // A block can hold no more text than the file does, in UTF-8 at most 3/2 of its UTF-16.
  for (const std::string* text : {&info.CompanyName, &info.FileDescription, &info.FileVersion,
                                  &info.ProductName, &info.Comments, &info.FileTypeText}) {
    if (text->size() > 2 * size + 64) std::abort();
  }
  return 0;
}
