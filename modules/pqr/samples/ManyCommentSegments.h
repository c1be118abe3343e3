// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "modules/pqr/metadata/samples/SampleJpeg.h"

namespace kv::samples {

// A decodable 150 x 91 JPEG with count empty comment segments (4 bytes each)
// between its start and its frame, then the metadata segments of meta: the
// decodable form of ManyCommentSegmentsBytes.
QByteArray ManyCommentSegmentsJpeg(int count, const Jpeg& meta = {});

}  // namespace kv::samples
