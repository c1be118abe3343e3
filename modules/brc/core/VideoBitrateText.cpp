// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/brc/core/VideoBitrateText.h"

#include <algorithm>
#include <cstdio>

namespace kv {

namespace {

// Converts video positions to text and back in integer arithmetic, so no rounding creeps in.
// Formatting takes any int, but parsing wants one digit before the stop, so negative positions and
// those from 100000 up do not parse back.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string VideoBitrateText(int position) {
  // Widened first so that the magnitude of INT_MIN still fits.
  const long long p = position;
  const long long magnitude = p < 0 ? -p : p;
  char text[32];
  // The sign is written separately because -5000 / 10000 is 0 and would lose it.
  std::snprintf(text, sizeof text, "%s%lld.%04lld", p < 0 ? "-" : "", magnitude / 10000,
                magnitude % 10000);
  return text;
}

bool HasVideoBitrateTextShape(std::string_view text) {
  return text.size() == 6 && text[1] == '.';
}

std::optional<int> ParseVideoBitrateText(std::string_view text) {
  if (!HasVideoBitrateTextShape(text)) return std::nullopt;
  const std::string_view fraction = text.substr(2);
  if (!IsDigit(text[0]) || !std::all_of(fraction.begin(), fraction.end(), IsDigit))
    return std::nullopt;
  int position = (text[0] - '0') * 10000;
  // The weights run 1000, 100, 10, 1: "4.5000" gives 40000 + 5 x 1000.
  int scale = 1000;
  for (char c : fraction) {
    position += (c - '0') * scale;
    scale /= 10;
  }
  return position;
}

double VideoMbps(int position) { return position / 10000.0; }

}  // namespace kv
