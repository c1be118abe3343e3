#pragma once

#include <QString>

namespace kv {

// The program's windows are drawn in Tahoma, MS Sans Serif, Courier New and
// Comic Sans MS. The family to name in a QFont for one of them: the family
// itself when installed, else its metric-compatible free stand-in (Liberation
// Sans or DejaVu Sans, Liberation Mono, Comic Neue), else the name as given.
// Naming an installed family spares Qt a fallback search through every font
// on the system for each face, a large share of start-up.
QString InstalledFamily(const QString& family);

}  // namespace kv
