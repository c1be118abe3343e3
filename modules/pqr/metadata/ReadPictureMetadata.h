// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "modules/pqr/core/PictureMetadata.h"
#include "modules/pqr/metadata/PictureMetadataReader.h"

namespace kv {

// Every line of every page: the command line lists them all; a window limits
// what it shows with LimitPageLines.
PictureMetadata ReadPictureMetadata(PictureMetadataReader& reader, const std::string& fileName);

}  // namespace kv
