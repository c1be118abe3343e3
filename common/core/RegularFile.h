// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

namespace kv {

// A file opened for reading only if it is a regular file: the one way every
// reader of a file from outside opens it. Opening never waits and never takes
// anything over: a FIFO without a writer, a device or a terminal is refused
// instead of blocking the caller or becoming its controlling terminal, and
// the check is made on the opened descriptor, so a file swapped in under the
// name cannot slip through. Symbolic links are followed.
class RegularFile {
 public:
  explicit RegularFile(const std::string& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The descriptor while open, else -1.
  int Descriptor() const { return fd_; }
  // The bytes at offset, filling the whole span: false where the file ends
  // before (it shrank since it was opened) or a read fails.
  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const;
  // Hands the descriptor over to the caller, who closes it; -1 if not open.
  int Release();
  // The size the file had when it was opened.
  std::uint64_t Size() const { return size_; }
  // Nothing stands at the path, or nothing can (no folder leads to it).
  bool Missing() const;
  // Why the file is not open: the system's words ("No such file or
  // directory"), or NotRegularReason's.
  std::string Reason() const;
  // The type of what was refused as no regular file (S_IFDIR, S_IFIFO...),
  // for a message that names it; 0 when nothing was refused so.
  mode_t RefusedType() const { return refusedMode_ & S_IFMT; }

 private:
  int fd_ = -1;
  int error_ = 0;  // errno of the failed step, or 0 for "not a regular file"
  mode_t refusedMode_ = 0;
  std::uint64_t size_ = 0;
};

// The one wording for something that is there but is no regular file: a
// folder is "Is a directory", anything else "Not a regular file".
std::string NotRegularReason(mode_t mode);

}  // namespace kv
