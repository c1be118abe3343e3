// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DisplayPlatform.h"

#include <cstdlib>

namespace {
bool Given(const char* value) { return value && *value; }
}  // namespace

std::optional<std::string> DefaultPlatform(const char* waylandDisplay, const char* x11Display,
                                           const char* chosenPlatform) {
  if (Given(chosenPlatform) || !Given(waylandDisplay) || !Given(x11Display)) return std::nullopt;
  return "xcb";
}

void PrepareDisplayPlatform() {
  if (const auto platform = DefaultPlatform(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
                                            std::getenv("QT_QPA_PLATFORM")))
    setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
  // Read by Qt's Wayland platform alone; the window's own close button and
  // title strip take the place of the title bar there.
  setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 1);
}
