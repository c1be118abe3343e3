// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Utf8Text.h"

namespace kvcli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // not overlong
      if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // not overlong
      if (lead == 0xF4) high = 0x8F;  // not beyond U+10FFFF
    }
    if (length == 0) {  // no lead byte: it alone is replaced
      valid += kReplacement;
      ++i;
      continue;
    }
    // The bytes that fit; the first that does not starts anew.
    std::size_t fit = 1;
    while (fit < length && i + fit < text.size()) {
      const auto c = static_cast<unsigned char>(text[i + fit]);
      if (fit == 1 ? (c < low || c > high) : !IsContinuation(c)) break;
      ++fit;
    }
    if (fit == length)
      valid.append(text.substr(i, length));
    else
      valid += kReplacement;
    i += fit;
  }
  return valid;
}

}  // namespace kvcli
