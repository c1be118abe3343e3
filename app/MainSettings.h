// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace kv {

class IniFile;

// What the main window keeps in the section "Main".
struct MainSettings {
  bool autoResize = true;
  int activePage = 1;  // the module number, any other number no module
  int language = 0;    // read and written back unchanged
  bool slim = false;
  bool stayOnTop = false;
  // The window's outer top-left corner. Nothing where the key is missing or
  // no integer; a place that holds nothing is not written, so the one stored
  // stays as it was.
  std::optional<int> winX;
  std::optional<int> winY;
  bool operator==(const MainSettings&) const = default;
};

// Missing keys give the defaults above; no value is checked.
MainSettings ReadMainSettings(const IniFile& file);
// In the order the section has always been written: ActivePage, Language,
// Slim, StayOnTop, AutoResize, WinX, WinY.
void WriteMainSettings(IniFile& file, const MainSettings& settings);

}  // namespace kv
