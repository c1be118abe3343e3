// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/TextHelpers.h"

#include "common/core/Error.h"

namespace kv {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint32_t HexPair(const std::string& text, std::size_t at) {
  // Clamping the start stops substr from throwing its own exception on short text; the pair then
  // comes out short and ends in the Error below.
  const std::string pair = text.substr(std::min(at, text.size()), 2);
  if (pair.size() == 2) {
    const int hi = HexDigit(pair[0]);
    const int lo = HexDigit(pair[1]);
    if (hi >= 0 && lo >= 0) return static_cast<std::uint32_t>(hi * 16 + lo);
  }
  throw Error("'$" + pair + "' is not a valid integer value");
}

}  // namespace

std::string PadString(const std::string& s, const std::string& fill, int width, bool atLeft) {
  std::string pad;
  // An empty fill would never end the loop. A longer one is added whole and may overshoot: "7"
  // filled with "ab" to width 4 gives five characters.
  if (!fill.empty())
    while (static_cast<long long>(pad.size() + s.size()) < width) pad += fill;
  return atLeft ? pad + s : s + pad;
}

std::uint32_t HexToColor(const std::string& text) {
  const std::uint32_t r = HexPair(text, 0);
  const std::uint32_t g = HexPair(text, 2);
  const std::uint32_t b = HexPair(text, 4);
  // Red lands in the lowest byte: "FF8000" gives 0x0080FF. Characters after the sixth are ignored.
  return r | (g << 8) | (b << 16);
}

// A value already above max also goes to min.
int WrapNext(int value, int min, int max) { return value < max ? value + 1 : min; }

int WrapPrev(int value, int min, int max) { return value == min ? max : value - 1; }

}  // namespace kv
