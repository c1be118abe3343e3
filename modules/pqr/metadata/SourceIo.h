// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exiv2/basicio.hpp>

#include <cstdint>

#include "common/core/version/ByteSource.h"

namespace kv {

// Exiv2's view of a file we opened: the library reads through this and never
// opens a path itself, so our regular-file checks are the only way in. Read
// only; every write fails. The TIFF-based readers (TIFF, DNG and most camera
// raw files) and the preview manager parse from a pointer to the whole file,
// its offsets pointing anywhere in it, so there is no reading them in
// bounded pieces: the whole-file map they ask for is the source's own
// (a file mapped once, guarded against shrinking, and shared by every
// reader of that source), never a copy, which for a raw file of hundreds
// of megabytes would cost as much memory again for each reader. A source
// that cannot give it is refused (thrown, as the library's own files do),
// and the reader then gives up on the file.
class SourceIo final : public Exiv2::BasicIo {
 public:
  explicit SourceIo(version::ByteSource& source) : source_(source) {}

  int open() override;
  int close() override;
  long write(const Exiv2::byte*, long) override { return 0; }
  long write(Exiv2::BasicIo&) override { return 0; }
  int putb(Exiv2::byte) override { return EOF; }
  Exiv2::DataBuf read(long rcount) override;
  long read(Exiv2::byte* buf, long rcount) override;
  int getb() override;
  void transfer(Exiv2::BasicIo&) override;
  int seek(long offset, Position pos) override;
  Exiv2::byte* mmap(bool isWriteable = false) override;
  int munmap() override;
  long tell() const override { return static_cast<long>(position_); }
  size_t size() const override { return static_cast<size_t>(source_.Size()); }
  bool isopen() const override { return true; }
  int error() const override { return failed_ ? 1 : 0; }
  bool eof() const override { return atEnd_; }
  std::string path() const override { return "picture"; }

 private:
  version::ByteSource& source_;
  std::uint64_t position_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

}  // namespace kv
