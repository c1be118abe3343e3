// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureSizeText.h"

#include <algorithm>

#include "common/core/NumberFormat.h"
#include "modules/pqr/core/Rounding.h"

namespace kv {
namespace {

// Builds size labels for a picture from plain numbers. MegapixelText measures and cuts its text in
// characters, not bytes: the helpers count each byte except UTF-8 continuation bytes, which have
// the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharacterCount(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(),
                                                [](char c) { return !IsContinuationByte(c); }));
}

// The first `count` characters of UTF-8 text; a regional separator may take
// more than one byte and must not be cut in half.
std::string FirstCharacters(const std::string& s, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < s.size(); ++end) {
    // Skipped before the count is tested, so the loop stops at the next lead byte, with the last
    // kept character whole.
    if (IsContinuationByte(s[end])) continue;
    if (seen == count) break;
    ++seen;
  }
  return s.substr(0, end);
}

}  // namespace

std::string MegapixelText(std::int64_t width, std::int64_t height, const Separators& sep) {
  const double megapixels = static_cast<double>(width) * static_cast<double>(height) / 1e6;
  const std::string general = FormatGeneral(megapixels, sep);
  // Below 0.0001 the rendering is an exponent form of at most two digits
  // (99 pixels), which a cut to four characters would leave without its
  // exponent: 64 pixels would read 6.4E, many million times too much.
  if (general.find('E') != std::string::npos) return general + " MPix";
  const std::size_t point = sep.decimal.empty() ? std::string::npos : general.find(sep.decimal);
  const std::size_t integerChars = CharacterCount(std::string_view(general).substr(0, point));
  return FirstCharacters(general, std::max<std::size_t>(4, integerChars)) + " MPix";
}

std::string KilobyteText(std::int64_t byteCount) {
  const long double kilobytes = RoundHalfEven(static_cast<long double>(byteCount) / 1024);
  return std::to_string(static_cast<long long>(kilobytes)) + " KB";
}

std::string DimensionText(int width, int height) {
  if (width < 1) return {};
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace kv
