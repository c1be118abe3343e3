// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/samples/ManyCommentSegments.h"

#include "modules/pqr/samples/PictureSamples.h"

namespace kv::samples {

QByteArray ManyCommentSegmentsJpeg(int count, const Jpeg& meta) {
  return JpegWithSegments(PatternPicture(150, 91), ManyCommentSegmentsBytes(count, meta));
}

}  // namespace kv::samples
