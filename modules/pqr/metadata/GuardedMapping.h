// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kv {

// A whole file mapped read-only into memory, which the file's shrinking or a
// failed read cannot turn into a crash. Mapped, a file costs no memory of its
// own: its pages are the system's cache, shared by every reader of the file,
// and only those read are brought in. But a page past the file's new end
// raises SIGBUS when read, which would end the program. A process-wide
// handler, installed with the first mapping, recognises a fault inside one
// of these mappings, puts zeros in place of the rest of it and marks it
// changed, and the reader, which then reads zeros, ends with a message. Any
// other SIGBUS goes on to the handler that was there before (the sanitizers'
// among them), or ends the program as it would have.
class GuardedMapping {
 public:
  // Maps the first `size` bytes of the open file; nothing is mapped (Data()
  // null) when size is 0, or the file cannot be mapped.
  GuardedMapping(int descriptor, std::uint64_t size);
  ~GuardedMapping();
  GuardedMapping(const GuardedMapping&) = delete;
  GuardedMapping& operator=(const GuardedMapping&) = delete;

  const std::uint8_t* Data() const { return data_; }
  std::uint64_t Size() const { return data_ ? size_ : 0; }
  // Some bytes could not be read from the file (it shrank, or a read failed)
  // and read as zeros instead.
  bool Changed() const;

 private:
  std::uint8_t* data_ = nullptr;
  std::uint64_t size_ = 0;
  std::uint64_t mappedSize_ = 0;
  int slot_ = -1;
};

}  // namespace kv
