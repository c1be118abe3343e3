// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DisplayPlatform.h"

#include <cstdlib>

namespace {
bool Given(const char* value) { return value && *value; }

constexpr const char* kPlatform = "QT_QPA_PLATFORM";
constexpr const char* kNoTitleBar = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
bool platformSet = false;
bool titleBarSet = false;
}  // namespace

std::optional<std::string> DefaultPlatform(const char* waylandDisplay, const char* x11Display,
                                           const char* chosenPlatform) {
  if (Given(chosenPlatform) || !Given(waylandDisplay) || !Given(x11Display)) return std::nullopt;
  return "xcb";
}

void PrepareDisplayPlatform() {
  if (const auto platform = DefaultPlatform(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
                                            std::getenv(kPlatform))) {
    setenv(kPlatform, platform->c_str(), 1);
    platformSet = true;
  }
  // Read by Qt's Wayland platform alone; the window's own close button and
  // title strip take the place of the title bar there.
  if (!Given(std::getenv(kNoTitleBar))) {
    setenv(kNoTitleBar, "1", 1);
    titleBarSet = true;
  }
}

void ForgetDisplayPlatform() {
  if (platformSet) unsetenv(kPlatform);
  if (titleBarSet) unsetenv(kNoTitleBar);
  platformSet = titleBarSet = false;
}
