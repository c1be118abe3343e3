// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/bbc/core/FileSizes.h"

#include "common/core/Error.h"
#include "common/core/RegularFile.h"

namespace kv {
namespace {

// Only a regular file has a size in bytes to add.
std::uint64_t SizeOf(const std::string& name) {
  const RegularFile file(name);
  if (!file.IsOpen()) throw Error("Cannot open file \"" + name + "\". " + file.Reason());
  return file.Size();
}

}  // namespace

std::uint64_t SumFileSizes(const std::vector<std::string>& fileNames) {
  std::uint64_t total = 0;
  for (const auto& name : fileNames) total += SizeOf(name);
  return total;
}

}  // namespace kv
