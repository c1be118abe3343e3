// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iostream>

namespace kv::fuzz {

// The folder a seed program writes its corpus into, its one argument, made
// when missing; empty after a usage message when the argument is not there.
inline std::filesystem::path SeedFolder(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " FOLDER\n";
    return {};
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace kv::fuzz
