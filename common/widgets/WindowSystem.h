// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the platform lets a client do with its own windows. Wayland keeps
// both to the compositor: a client can neither read nor set where its window
// lies, nor keep it above others.
bool PlatformPlacesWindows();
bool PlatformKeepsWindowsOnTop();
// Whether a framed window gets a title bar with a close box. The program asks
// Qt for none on Wayland (DisplayPlatform), so its own close button stays.
bool PlatformDrawsCaptions();
