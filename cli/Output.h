// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

#include "cli/Report.h"

namespace kvcli {

// The report's lines, each ended by a line feed, or with --json its JSON
// document indented by two, then the failures on err. The exit status.
int Print(const Context& context, std::FILE* out, std::FILE* err);

}  // namespace kvcli
