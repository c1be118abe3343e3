// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kv {

// Teaches the accessibility bridge about our own number controls, which Qt
// would otherwise announce as plain text or as an empty spin button: a
// numeric field with up/down buttons, a lone up/down control that stands for
// a field, and the time pickers, each a spin button with value and range;
// and a lock button as the toggle it is.
// Call once, after the application object exists.
void InstallAccessibility();

// Gives a plain widget the role a screen reader announces it by (a picture
// is an image, not an empty filler); before anything names the widget.
void SetAccessibleRole(QWidget* widget, int role);

}  // namespace kv
