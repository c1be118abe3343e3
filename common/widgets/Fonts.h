#pragma once

namespace kv {

// Maps the font families the program names to metric-compatible free fonts:
// Courier New -> Liberation Mono, Tahoma and MS Sans Serif -> DejaVu Sans or
// Liberation Sans, Comic Sans MS -> Comic Neue. Call once before any window.
void InstallFontSubstitutions();

}  // namespace kv
