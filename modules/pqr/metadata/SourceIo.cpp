// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/SourceIo.h"

#include <exiv2/error.hpp>

#include <algorithm>
#include <cstring>

namespace kv {

// Serves Exiv2's reads, seeks and map requests from a byte source, with one shared position that
// reads and seeks move. Reaching the end and failing are kept as separate flags: a seek that
// succeeds clears the first, while the second lasts until the next open(). A map is a copy of the
// whole source, kept until munmap() or close(), which ends the life of the pointer handed out.
int SourceIo::open() {
  position_ = 0;
  atEnd_ = failed_ = false;
  return 0;
}

int SourceIo::close() { return 0; }

long SourceIo::read(Exiv2::byte* buf, long rcount) {
  if (rcount <= 0) return 0;
  const std::uint64_t size = source_.Size();
  const std::uint64_t wanted = static_cast<std::uint64_t>(rcount);
  // With 10 bytes in the source and the position at 8, a request for 4 is cut to 2 and sets the
  // end flag.
  const std::uint64_t count = position_ >= size ? 0 : std::min(wanted, size - position_);
  if (count < wanted) atEnd_ = true;
  if (count == 0) return 0;
  const auto bytes = source_.Read(position_, count);
  if (!bytes) {
    failed_ = true;
    return 0;
  }
  std::memcpy(buf, bytes->data(), bytes->size());
  position_ += count;
  return static_cast<long>(count);
}

Exiv2::DataBuf SourceIo::read(long rcount) {
  // The count comes from the file; no more is allocated than the file still holds.
  const std::uint64_t left = position_ >= source_.Size() ? 0 : source_.Size() - position_;
  const long count = rcount <= 0 ? 0
                                 : static_cast<long>(std::min<std::uint64_t>(static_cast<std::uint64_t>(rcount), left));
  Exiv2::DataBuf buffer(count);
  const long got = read(buffer.pData_, count);
  if (got < rcount) atEnd_ = true;
  buffer.size_ = got;
  return buffer;
}

int SourceIo::getb() {
  Exiv2::byte byte = 0;
  return read(&byte, 1) == 1 ? byte : EOF;
}

void SourceIo::transfer(Exiv2::BasicIo&) { throw Exiv2::Error(Exiv2::kerFunctionNotSupported, "transfer"); }

int SourceIo::seek(long offset, Position pos) {
  const std::int64_t base = pos == beg ? 0 : pos == cur ? static_cast<std::int64_t>(position_)
                                                        : static_cast<std::int64_t>(source_.Size());
  const std::int64_t target = base + offset;
  // A target equal to the size is allowed; a refused one leaves the position and the flags as they
  // were.
  if (target < 0 || static_cast<std::uint64_t>(target) > source_.Size()) return 1;
  position_ = static_cast<std::uint64_t>(target);
  atEnd_ = false;
  return 0;
}

Exiv2::byte* SourceIo::mmap(bool isWriteable) {
  // The library's own files throw when they cannot be mapped, and its readers rely on that.
  const auto whole = isWriteable ? std::nullopt : source_.Whole();
  if (!whole || whole->empty()) throw Exiv2::Error(Exiv2::kerCallFailed, path(), "the file cannot be mapped", "mmap");
  // Read only, as the library's own read-only map is: its readers never write through it.
  return const_cast<Exiv2::byte*>(whole->data());
}

// The map belongs to the source and lasts as long as it does.
int SourceIo::munmap() { return 0; }

}  // namespace kv
