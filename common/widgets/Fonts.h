// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

class QComboBox;
class QWidget;

namespace kv {

// The program's windows are drawn in Tahoma, MS Sans Serif, Courier New and
// Comic Sans MS. The family to name in a QFont for one of them: the family
// itself when installed, else its metric-compatible free stand-in (Liberation
// Sans or DejaVu Sans, Liberation Mono, Comic Neue), else the name as given.
// Naming an installed family spares Qt a fallback search through every font
// on the system for each face, a large share of start-up.
QString InstalledFamily(const QString& family);

// The face the windows are drawn in: Tahoma 8, or its stand-in. Its text is
// not shaped where the script does not need it (Latin captions and digits;
// Qt still shapes the scripts that need it): shaping costs a keystroke in a
// long value, and the shaper's set-up a share of start-up.
QFont WindowFont();
// The same face a given number of pixels high, whatever the screen's
// resolution: the size some lists and buttons were laid out for.
QFont WindowFontInPixels(int pixels);

// A new combo box in its own font. Giving a made box a font builds its pop-up
// list there and then, for the list to take the font too, which is most of a
// box's cost before the window first shows; a list built when first needed
// takes the box's font by itself.
QComboBox* NewComboBox(const QFont& font, QWidget* parent);

}  // namespace kv
