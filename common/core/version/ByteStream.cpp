// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/version/ByteStream.h"

#include <algorithm>

namespace kv::version {

bool ByteStream::Fetch() {
  if (position_ >= source_.Size()) return false;
  auto block = source_.Read(position_, std::min(blockBytes_, source_.Size() - position_));
  if (!block || block->empty()) return false;
  block_ = std::move(*block);
  blockAt_ = position_;
  return true;
}

}  // namespace kv::version
