// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kv::bench {

// The process's peak resident memory since the last reset, in MiB, read from
// the kernel's own high-water mark; negative where the kernel does not keep one.
double PeakResidentMiB();

// Starts the high-water mark again from the memory resident now, so that one
// step of a long-lived process can be measured on its own.
void ResetPeakResident();

}  // namespace kv::bench
