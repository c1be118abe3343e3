// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/core/version/ByteSource.h"

namespace kv::samples {

// Bytes held in memory, as a source that counts the reads made of it: a
// walk that reads once per segment instead of once per block shows.
class CountingSource final : public version::ByteSource {
 public:
  explicit CountingSource(std::vector<std::uint8_t> bytes)
      : bytes_(std::move(bytes)), source_({bytes_.data(), bytes_.size()}) {}
  std::uint64_t Size() const override { return source_.Size(); }
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) override {
    ++reads;
    return source_.Read(offset, length);
  }
  int reads = 0;

 private:
  std::vector<std::uint8_t> bytes_;
  version::MemorySource source_;
};

}  // namespace kv::samples
