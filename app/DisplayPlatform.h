// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The platform the program asks Qt for when the user named none: "xcb" in a
// Wayland session that also offers an X server (Xwayland). The window keeps
// its place between runs and can stay above other windows, and Wayland lets
// a client do neither. A user who names QT_QPA_PLATFORM keeps that choice.
std::optional<std::string> DefaultPlatform(const char* waylandDisplay, const char* x11Display,
                                           const char* chosenPlatform);

// Readies the environment before the application object is made: the
// default platform above, and on Wayland no title bar drawn by Qt, whose
// maximise button a fixed-size window cannot obey (a compositor ends a client
// whose window does not take the maximised size).
void PrepareDisplayPlatform();

// Takes back what PrepareDisplayPlatform set, once Qt has read it (the
// platform as the application is made, the title bar as the first window
// is), so that programs started from here, such as the mail program of the
// About window's link, choose their own.
void ForgetDisplayPlatform();
