// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/core/version/ByteSource.h"

namespace kv::version {

// The version resource of a Windows PE file, as the platform's loader finds
// it: resource type RT_VERSION, name 1, the first language under it. Nothing
// when the file is no PE file, has no such resource, or any offset or size on
// the way points outside the file.
std::optional<std::vector<std::uint8_t>> ReadPeVersionResource(ByteSource& file);

}  // namespace kv::version
