// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/ByteSource.h"

namespace kv::version {

// Serves byte ranges from memory or a file and decodes integers from such bytes. Both sources test
// the range with Contains before they touch any data, and the fixed-width readers all rely on the
// check in ByteView::Unsigned, so a range that does not fit gives nothing.
std::optional<std::vector<std::uint8_t>> MemorySource::Read(std::uint64_t offset, std::uint64_t length) {
  if (!Contains(offset, length)) return std::nullopt;
  const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
  return std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(length));
}

FileSource::FileSource(const std::string& fileName) : file_(fileName) {}

std::optional<std::vector<std::uint8_t>> FileSource::Read(std::uint64_t offset, std::uint64_t length) {
  if (!Contains(offset, length)) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  if (!file_.ReadAt(offset, bytes)) return std::nullopt;
  return bytes;
}

std::optional<std::vector<std::uint8_t>> BudgetedSource::Read(std::uint64_t offset, std::uint64_t length) {
  if (length > left_) {
    exhausted_ = true;
    return std::nullopt;
  }
  left_ -= length;
  return source_.Read(offset, length);
}

std::optional<std::uint64_t> ByteView::Unsigned(std::uint64_t offset, std::size_t width) const {
  // Subtracting avoids offset + width, which could wrap round for a huge offset.
  if (offset > bytes_.size() || width > bytes_.size() - offset) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    // The most significant byte goes first: little-endian 34 12 is taken from the end and gives
    // 0x1234.
    const std::size_t at = bigEndian_ ? i : width - 1 - i;
    value = (value << 8) | bytes_[static_cast<std::size_t>(offset) + at];
  }
  return value;
}

std::optional<std::uint16_t> ByteView::U16(std::uint64_t offset) const {
  auto v = Unsigned(offset, 2);
  if (!v) return std::nullopt;
  return static_cast<std::uint16_t>(*v);
}

std::optional<std::uint32_t> ByteView::U32(std::uint64_t offset) const {
  auto v = Unsigned(offset, 4);
  if (!v) return std::nullopt;
  return static_cast<std::uint32_t>(*v);
}

std::optional<std::uint64_t> ByteView::U64(std::uint64_t offset) const { return Unsigned(offset, 8); }

}  // namespace kv::version
