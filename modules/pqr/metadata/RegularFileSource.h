// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "common/core/RegularFile.h"
#include "common/core/version/ByteSource.h"

namespace kv {

class GuardedMapping;

// A file opened for reading only if it is a regular file: a pipe, a folder, a
// device or a link to one is refused before any read could block or run on
// forever. A refused or unreadable file reads as an empty source. Its size is
// the one it had when opened; a file that shrinks or changes under its reader
// reads short or as zeros, never ends the program, and says so in Changed().
class RegularFileSource final : public version::ByteSource {
 public:
  explicit RegularFileSource(const std::string& fileName);
  ~RegularFileSource() override;
  RegularFileSource(const RegularFileSource&) = delete;
  RegularFileSource& operator=(const RegularFileSource&) = delete;

  std::uint64_t Size() const override { return file_.Size(); }
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) override;
  // The file mapped, once, on the first call, and for as long as the source lives.
  std::optional<version::Bytes> Whole() override;

  // Why the file cannot be read; empty when it is open.
  const std::string& Problem() const { return problem_; }
  // The file shrank or failed to read while it was read: what was read of it
  // may be part old, part new, or zeros.
  bool Changed() const;

 private:
  RegularFile file_;
  std::string problem_;
  bool readShort_ = false;
  std::unique_ptr<GuardedMapping> mapping_;
};

}  // namespace kv
