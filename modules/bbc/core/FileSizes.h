// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// Total size in bytes of the named files, opened for reading one after the
// other. The first that cannot be opened (a folder, no read access, gone)
// stops the sum: kv::Error("Cannot open file \"<name>\". <reason>").
std::uint64_t SumFileSizes(const std::vector<std::string>& fileNames);

}  // namespace kv
