// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DisplayPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

// What the program chose for Qt is not handed on to the programs it starts;
// what the user chose is.
TEST(DisplayPlatform, TheChoiceMadeForQtIsTakenBackAndTheUsersKept) {
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  setenv("DISPLAY", ":0", 1);
  unsetenv("QT_QPA_PLATFORM");
  unsetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION");
  PrepareDisplayPlatform();
  EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb");
  EXPECT_STREQ(std::getenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), "1");
  ForgetDisplayPlatform();
  EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr);
  EXPECT_EQ(std::getenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), nullptr);

  setenv("QT_QPA_PLATFORM", "wayland", 1);
  setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "0", 1);
  PrepareDisplayPlatform();
  ForgetDisplayPlatform();
  EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "wayland");
  EXPECT_STREQ(std::getenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), "0");
}

}  // namespace
