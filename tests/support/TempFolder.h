// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kv::test {

// A fresh folder under the system's temporary folder for the files a test
// makes, removed with everything in it when the test ends, even where the test
// took the write permission of the folder away. Throws std::runtime_error when
// no folder can be made, which fails the test that needs it.
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "kv-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Dir() const { return folder_; }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Writes the file name in the folder, replacing it, and returns its path.
  std::string Write(const std::string& name, std::string_view text) const;
  std::string Write(const std::string& name, std::span<const std::uint8_t> bytes) const;
  // The whole of the file name in the folder, byte for byte; empty when it cannot be read.
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace kv::test
