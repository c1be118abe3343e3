// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/core/RegularFile.h"

namespace kv::version {

using Bytes = std::span<const std::uint8_t>;

// Random access to the bytes of a file, so the readers fetch only the few
// headers and the one block they need, never more than the file holds.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // The bytes [offset, offset + length), or nothing when that range does not
  // lie wholly inside the source.
  virtual std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) = 0;
  // All the bytes at once without a copy, where the source holds them so
  // (bytes in memory, a mapped file); nothing where it does not.
  virtual std::optional<Bytes> Whole() { return std::nullopt; }

 protected:
  bool Contains(std::uint64_t offset, std::uint64_t length) const {
    return offset <= Size() && length <= Size() - offset;
  }
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(Bytes bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) override;
  std::optional<Bytes> Whole() override { return bytes_; }

 private:
  Bytes bytes_;
};

// A file that cannot be opened, or is no regular file, reads as an empty source.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::string& fileName);
  std::uint64_t Size() const override { return file_.Size(); }
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) override;

 private:
  RegularFile file_;
};

// Another source, of which no more than a budget of bytes in all is read: a
// reader on the user-interface thread stays bounded whatever the file holds.
// A read past the budget is refused as one past the end would be.
class BudgetedSource final : public ByteSource {
 public:
  BudgetedSource(ByteSource& source, std::uint64_t budget) : source_(source), left_(budget) {}
  std::uint64_t Size() const override { return source_.Size(); }
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) override;
  // A read was refused for want of budget: what a reader made of the source
  // is not what the whole file says.
  bool Exhausted() const { return exhausted_; }

 private:
  ByteSource& source_;
  std::uint64_t left_;
  bool exhausted_ = false;
};

// Bounds-checked fixed-width integer reads: a field that does not lie wholly
// inside the bytes reads as nothing.
class ByteView {
 public:
  explicit ByteView(Bytes bytes, bool bigEndian = false) : bytes_(bytes), bigEndian_(bigEndian) {}

  std::optional<std::uint16_t> U16(std::uint64_t offset) const;
  std::optional<std::uint32_t> U32(std::uint64_t offset) const;
  std::optional<std::uint64_t> U64(std::uint64_t offset) const;
  // An unsigned field of 1 to 8 bytes.
  std::optional<std::uint64_t> Unsigned(std::uint64_t offset, std::size_t width) const;

 private:
  Bytes bytes_;
  bool bigEndian_;
};

}  // namespace kv::version
