// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entry point of the argument parser's library (kelvane-calc-parser.so),
// by its C name so the program can look it up after loading the library:
// the whole command line, as main has it. It parses, runs the subcommand,
// prints and returns the exit status; nothing of it is thrown to the caller.
extern "C" __attribute__((visibility("default"))) int kv_calc_parse_and_run(int argc, char** argv);

inline constexpr const char* kParseAndRunSymbol = "kv_calc_parse_and_run";
