// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "common/core/version/ByteSource.h"

namespace kv {

// A file opened for reading only if it is a regular file: a pipe, a folder, a
// device or a link to one is refused before any read could block or run on
// forever. A refused or unreadable file reads as an empty source.
class RegularFileSource final : public version::ByteSource {
 public:
  explicit RegularFileSource(const std::string& fileName);
  ~RegularFileSource() override;
  RegularFileSource(const RegularFileSource&) = delete;
  RegularFileSource& operator=(const RegularFileSource&) = delete;

  std::uint64_t Size() const override { return size_; }
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) override;

  // Why the file cannot be read; empty when it is open.
  const std::string& Problem() const { return problem_; }

 private:
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
  std::string problem_;
};

}  // namespace kv
