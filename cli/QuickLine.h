// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <optional>

namespace kvcli {

// Runs a valid line of any subcommand without the argument parser, whose
// library and the C++ run-time it brings cost a short run more than its
// calculation takes, and prints its result: the exit status. Nothing, with
// nothing printed, for a line it leaves to the parser: help, the version, a
// line with a mistake in it, and any form the parser reads that this reader
// does not (see LineReader.h).
std::optional<int> RunQuickLine(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace kvcli
