// SPDX-License-Identifier: GPL-3.0-or-later
// kelvane-calc: the calculators of the window, one subcommand each, printing
// what their panels show. Exit status 0 on success, 1 on a calculation or file
// error, 2 on a usage error.

#include <cstdio>
#include <exception>
#include <optional>

#include "cli/ParserEntry.h"
#include "cli/QuickLine.h"
#include "common/core/PrivateLibrary.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = kvcli::RunQuickLine(argc, argv, stdout, stderr)) return *status;
  try {
    const auto parseAndRun = reinterpret_cast<decltype(&kv_calc_parse_and_run)>(kv::LoadPrivateFunction(
        KV_PARSER_LIBRARY, "calc", kParseAndRunSymbol, "the argument parser", kv::Binding::Apart));
    return parseAndRun(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kelvane-calc: %s\n", error.what());
    return 1;
  }
}
