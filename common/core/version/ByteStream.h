// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "common/core/version/ByteSource.h"

namespace kv::version {

// Reads a source from front to back a block at a time, so a walk over a
// picture's headers or pixels costs one read per block, not one per byte, and
// never holds more than a block whatever the file's size.
class ByteStream {
 public:
  // A walk that skips most of what it passes (segment headers) reads in
  // small blocks, so each skip costs a few hundred bytes, not a whole block.
  explicit ByteStream(ByteSource& source, std::uint64_t position = 0,
                      std::uint64_t blockBytes = 64 * 1024)
      : source_(source), position_(position), blockBytes_(blockBytes) {}

  // The next byte, or -1 at the end of the source (or where it cannot be read).
  int Byte() {
    if (position_ - blockAt_ >= block_.size() && !Fetch()) return -1;
    return block_[static_cast<std::size_t>(position_++ - blockAt_)];
  }
  // Moves on by count bytes; false when that passes the end.
  bool Skip(std::uint64_t count) {
    if (position_ > source_.Size() || count > source_.Size() - position_) return false;
    position_ += count;
    return true;
  }
  std::uint64_t Position() const { return position_; }

 private:
  bool Fetch();

  ByteSource& source_;
  std::uint64_t position_;
  std::uint64_t blockBytes_;
  std::uint64_t blockAt_ = 0;
  std::vector<std::uint8_t> block_;
};

}  // namespace kv::version
