// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

struct rusage;

namespace kv::bench {

// One whole run of argv[0] (found on PATH) with its output discarded: its
// exit status, and its resource use in usage where given; nothing when it
// could not be started or did not end normally.
std::optional<int> RunQuietly(const std::vector<std::string>& argv, rusage* usage = nullptr);

// The user and system time of one whole run of argv[0] (found on PATH) with
// its output discarded, in ms, whatever its exit status (a tool may end with
// an error on a damaged file after reading it); negative when it could not run.
double ProcessMs(const std::vector<std::string>& argv);

// The median of runs such runs; negative when any of them was.
double MedianProcessMs(const std::vector<std::string>& argv, int runs = 3);

// The peak resident memory of one whole run, in MiB, measured by GNU time;
// negative when it could not run.
double ProcessPeakMiB(const std::vector<std::string>& argv);

}  // namespace kv::bench
