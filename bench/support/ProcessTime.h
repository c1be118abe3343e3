// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace kv::bench {

// The user and system time of one whole run of argv[0] (found on PATH) with
// its output discarded, in ms, whatever its exit status (a tool may end with
// an error on a damaged file after reading it); negative when it could not run.
double ProcessMs(const std::vector<std::string>& argv);

// The median of runs such runs; negative when any of them was.
double MedianProcessMs(const std::vector<std::string>& argv, int runs = 3);

}  // namespace kv::bench
