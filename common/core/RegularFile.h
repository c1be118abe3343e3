// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace kv {

// A file opened for reading only if it is a regular file. Opening never
// waits and never takes anything over: a FIFO without a writer, a device or
// a terminal is refused instead of blocking the caller or becoming its
// controlling terminal, and the check is made on the opened descriptor, so
// a file swapped in between cannot slip through. Symbolic links are followed.
class RegularFile {
 public:
  explicit RegularFile(const std::string& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The descriptor while open, else -1.
  int Descriptor() const { return fd_; }
  // The size the file had when it was opened.
  std::uint64_t Size() const { return size_; }
  // Nothing stands at the path, or nothing can (no folder leads to it).
  bool Missing() const;
  // Why the file is not open: the system's words ("No such file or
  // directory"), or NotRegularReason's.
  std::string Reason() const;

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
