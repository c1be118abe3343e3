// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the version information fuzzer into the folder
// given: PE and ELF files of every layout the reader knows, with a full block.
#include <filesystem>
#include <fstream>

#include "fuzz/SeedFolder.h"
#include "common/core/version/tests/TestFiles.h"

namespace fs = std::filesystem;
using namespace kv::version::test;

namespace {
void Write(const fs::path& file, const ByteVector& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = kv::fuzz::SeedFolder(argc, argv);
  if (folder.empty()) return 2;
  const ByteVector block = SampleBlock();
  Write(folder / "pe32plus", BuildPeFile(block, true).bytes);
  Write(folder / "pe32", BuildPeFile(block, false).bytes);
  Write(folder / "elf64le", BuildElfFile(block, true, false).bytes);
  Write(folder / "elf32be", BuildElfFile(block, false, true).bytes);
  return 0;
}
