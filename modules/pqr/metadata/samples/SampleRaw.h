// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kv::samples {

using Bytes = std::vector<std::uint8_t>;

// A Panasonic RW2 file as the metadata library reads one: a TIFF header in
// Intel order with Panasonic's magic number 0x55 instead of 42, and one
// directory holding the camera's make and model and the given tags, each
// one SHORT (the sensor's borders are 4 to 7). No preview and no pixels.
Bytes PanasonicRawBytes(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& shorts, const std::string& make,
                        const std::string& model);

}  // namespace kv::samples
