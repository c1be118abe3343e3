// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/TypedText.h"

namespace kv {
namespace {

// The code point of the UTF-8 sequence of n bytes at s[at], or -1 when the
// bytes there are no such sequence.
long CodePoint(std::string_view s, std::size_t at, std::size_t n) {
  if (at + n > s.size()) return -1;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
  for (std::size_t i = 1; i < n; ++i)
    if ((byte(i) & 0xC0) != 0x80) return -1;
  if (n == 2 && (byte(0) & 0xE0) == 0xC0) return (byte(0) & 0x1FL) << 6 | (byte(1) & 0x3F);
  if (n == 3 && (byte(0) & 0xF0) == 0xE0)
    return (byte(0) & 0x0FL) << 12 | (byte(1) & 0x3FL) << 6 | (byte(2) & 0x3F);
  return -1;
}

bool IsWideWhiteSpace(long c) {
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212

}  // namespace

std::size_t WhiteSpaceAt(std::string_view s, std::size_t at) {
  if (at >= s.size()) return 0;
  const char c = s[at];
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  for (const std::size_t n : {std::size_t{2}, std::size_t{3}})
    if (IsWideWhiteSpace(CodePoint(s, at, n))) return n;
  return 0;
}

std::string_view TrimWhiteSpace(std::string_view s) {
  while (const std::size_t n = WhiteSpaceAt(s, 0)) s.remove_prefix(n);
  for (bool trimmed = true; trimmed && !s.empty();) {
    trimmed = false;
    for (std::size_t n = 1; n <= 3 && n <= s.size() && !trimmed; ++n)
      if (WhiteSpaceAt(s, s.size() - n) == n) {
        s.remove_suffix(n);
        trimmed = true;
      }
  }
  return s;
}

std::string PlainNumberText(std::string_view text) {
  const std::string_view s = TrimWhiteSpace(text);
  std::string plain;
  plain.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s.substr(i).starts_with(kMinusSign)) {
      plain += '-';
      i += kMinusSign.size();
    } else {
      plain += s[i++];
    }
  }
  return plain;
}

}  // namespace kv
