// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/tests/TempFolder.h"

#include <cstdlib>
#include <stdexcept>

// Ties a folder under the system's temporary directory to the object's lifetime. mkdtemp replaces
// the X's in pattern itself, so folder_ gets the real name.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kv-metadata-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("Cannot make a temporary folder");
  folder_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string TempFolder::Write(const std::string& name, const kv::samples::Bytes& bytes) const {
  kv::samples::WriteFile(Path(name), bytes);
  return Path(name);
}
