// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DisplayPlatform.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* wayland;
  const char* x11;
  const char* chosen;
  std::optional<std::string> platform;
};

TEST(DisplayPlatform, XcbOnlyWhereBothServersAreThereAndNoneWasChosen) {
  const Case cases[] = {
      {"wayland-0", ":0", nullptr, "xcb"},
      {"wayland-0", ":0", "", "xcb"},
      {"wayland-0", ":0", "wayland", std::nullopt},
      {"wayland-0", ":0", "xcb", std::nullopt},
      {"wayland-0", nullptr, nullptr, std::nullopt},
      {"wayland-0", "", nullptr, std::nullopt},
      {nullptr, ":0", nullptr, std::nullopt},
      {"", ":0", nullptr, std::nullopt},
      {nullptr, nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wayland ? c.wayland : "(unset)") + " " + (c.x11 ? c.x11 : "(unset)") + " " +
                 (c.chosen ? c.chosen : "(unset)"));
    EXPECT_EQ(DefaultPlatform(c.wayland, c.x11, c.chosen), c.platform);
  }
}

}  // namespace
