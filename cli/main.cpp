// SPDX-License-Identifier: GPL-3.0-or-later
// kelvane-calc: the calculators of the window, one subcommand each, printing
// what their panels show. Exit status 0 on success, 1 on a calculation or file
// error, 2 on a usage error.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/Output.h"
#include "cli/ParserEntry.h"
#include "cli/RegionalSeparators.h"
#include "cli/Runs.h"
#include "common/core/PrivateLibrary.h"

namespace {

// A line the parser would take as the subcommand and its values only, run
// past the parser: no value may be an option, nor a negative number, which
// the parser takes for one.
bool RunPlain(int argc, char** argv, kvcli::Context& context) {
  if (argc < 3) return false;
  const std::vector<std::string> values(argv + 2, argv + argc);
  for (const std::string& value : values)
    if (value.starts_with('-')) return false;
  if (context.chosen == "bbc") return kvcli::RunPlainBbc(values, context);
  if (context.chosen == "pqr") return kvcli::RunPlainPqr(values, context);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  kvcli::Context context;
  context.separators = kvcli::RegionalSeparators();
  if (argc > 1) context.chosen = argv[1];
  if (RunPlain(argc, argv, context)) return kvcli::Print(context, stdout, stderr);
  try {
    const auto parseAndRun = reinterpret_cast<decltype(&kv_calc_parse_and_run)>(kv::LoadPrivateFunction(
        KV_PARSER_LIBRARY, "calc", kParseAndRunSymbol, "the argument parser", kv::Binding::Apart));
    return parseAndRun(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kelvane-calc: %s\n", error.what());
    return 1;
  }
}
