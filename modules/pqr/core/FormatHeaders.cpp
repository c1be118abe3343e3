// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/FormatHeaders.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kv {
namespace {

using version::ByteView;

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::uint64_t at, std::string_view text) {
  return at + text.size() <= bytes.size() &&
         std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

std::optional<HeaderSize> NonZero(std::uint32_t width, std::uint32_t height) {
  if (width == 0 || height == 0) return std::nullopt;
  return HeaderSize{width, height};
}

}  // namespace

std::optional<HeaderSize> PngHeaderSize(version::ByteSource& source) {
  const auto head = source.Read(0, 24);
  if (!head || !StartsWith(*head, 0, "\x89PNG\r\n\x1A\n") || !StartsWith(*head, 12, "IHDR")) return std::nullopt;
  const ByteView view(*head, true);
  // Sides above 2^31 - 1 are not PNG.
  const std::uint32_t width = *view.U32(16), height = *view.U32(20);
  if (*view.U32(8) != 13 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
  return NonZero(width, height);
}

std::optional<HeaderSize> WebPHeaderSize(version::ByteSource& source) {
  // A lossless header ends after 25 bytes, the others after 30.
  const auto head = source.Read(0, std::min<std::uint64_t>(30, source.Size()));
  if (!head || !StartsWith(*head, 0, "RIFF") || !StartsWith(*head, 8, "WEBP")) return std::nullopt;
  const ByteView view(*head);
  if (StartsWith(*head, 12, "VP8X")) {
    if (head->size() < 30) return std::nullopt;
    return NonZero(static_cast<std::uint32_t>(*view.Unsigned(24, 3)) + 1,
                   static_cast<std::uint32_t>(*view.Unsigned(27, 3)) + 1);
  }
  if (StartsWith(*head, 12, "VP8L")) {
    if (head->size() < 25 || (*head)[20] != 0x2F) return std::nullopt;
    const std::uint32_t bits = *view.U32(21);
    return NonZero((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
  }
  if (StartsWith(*head, 12, "VP8 ")) {
    // A key frame's start code, then 14-bit sides (the top two bits scale).
    if (head->size() < 30 || (*head)[23] != 0x9D || (*head)[24] != 0x01 || (*head)[25] != 0x2A) return std::nullopt;
    return NonZero(*view.U16(26) & 0x3FFF, *view.U16(28) & 0x3FFF);
  }
  return std::nullopt;
}

std::optional<HeaderSize> TiffHeaderSize(version::ByteSource& source) {
  const auto head = source.Read(0, 8);
  if (!head) return std::nullopt;
  const bool big = StartsWith(*head, 0, std::string_view("MM\0*", 4));
  if (!big && !StartsWith(*head, 0, std::string_view("II*\0", 4))) return std::nullopt;
  const std::uint32_t directory = *ByteView(*head, big).U32(4);
  const auto count = source.Read(directory, 2);
  if (!count) return std::nullopt;
  // Real first directories have a few dozen entries; the count is capped so
  // a damaged one costs no more than a small read.
  const std::uint32_t entries = std::min<std::uint32_t>(*ByteView(*count, big).U16(0), 1024);
  const auto table = source.Read(directory + 2ull, entries * 12ull);
  if (!table) return std::nullopt;
  const ByteView view(*table, big);
  std::uint32_t width = 0, height = 0;
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::uint64_t at = i * 12ull;
    const std::uint16_t tag = *view.U16(at), type = *view.U16(at + 2);
    // A SHORT value sits in the first two bytes of the value field, a LONG fills it.
    const std::uint32_t value = type == 3 ? *view.U16(at + 8) : type == 4 ? *view.U32(at + 8) : 0;
    if (tag == 0x00FE && (value & 1) != 0) return std::nullopt;  // a reduced picture
    if (tag == 0x0100) width = value;
    if (tag == 0x0101) height = value;
  }
  return NonZero(width, height);
}

}  // namespace kv
