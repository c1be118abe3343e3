// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/ResidentPeak.h"

#include <fstream>
#include <string>

namespace kv::bench {

double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

void ResetPeakResident() {
  // "5" asks the kernel to reset the high-water mark of resident memory.
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace kv::bench
