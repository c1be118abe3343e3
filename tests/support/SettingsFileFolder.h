// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace kv::test {

// A settings file, kelvane.ini, in a fresh folder of its own, for the tests
// of what reads and writes one.
class SettingsFileFolder {
 protected:
  // Writes the settings file, replacing it.
  void Put(std::string_view text) const { folder_.Write(kName, text); }
  // The settings file byte for byte; empty when there is none.
  std::string Content() const { return folder_.Read(kName); }

  static constexpr const char* kName = "kelvane.ini";
  const TempFolder folder_{"kv-settings-file"};
  const std::filesystem::path& dir_ = folder_.Dir();
  const std::string path_ = folder_.Path(kName);
};

}  // namespace kv::test
