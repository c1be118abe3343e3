// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>

#include "modules/pqr/core/JpegWalk.h"

// A JPEG as its decoder needs it, read from a source a piece at a time
// through bounded reads: its segments and coded data in order, without the
// comments and application segments that decoding has no use for (all but
// JFIF's APP0 and Adobe's APP14, which tell the colours). Qt's decoder keeps
// each comment, EXIF and ICC segment in a list it walks to the end for every
// one added, so thousands of them would hold it for a long while. The stream
// ends where the walk does.
class TkvJpegStream final : public QIODevice {
 public:
  explicit TkvJpegStream(kv::version::ByteSource& source) : source_(source), walk_(source) {}
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  kv::version::ByteSource& source_;
  kv::JpegWalk walk_;
  std::uint64_t at_ = 0;    // the rest of the piece being read
  std::uint64_t left_ = 0;
  bool failed_ = false;  // a read fell short: nothing more is given
};
