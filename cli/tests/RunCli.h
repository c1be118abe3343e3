// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace kvcli_test {

struct Outcome {
  int status = -1;  // the exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs the kelvane-calc under test with args in the numeric locale named (a
// locale made by Locales(), or "C"), its standard input empty.
Outcome RunCli(const std::vector<std::string>& args, const std::string& locale = "C");

// Runs another copy of the program, as RunCli does.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& locale = "C");

// Runs /usr/bin/python3 with the program text, feeding input on its standard input.
Outcome RunPython(const std::string& program, const std::string& input);

// The folder of the locales en_US, de_DE, sv_SE and nb_NO, each .UTF-8, made
// once in the build tree from the system's locale sources; empty when they
// cannot be made.
const std::string& Locales();

// The lines of a text, each ended by a line feed.
std::vector<std::string> Lines(const std::string& text);

}  // namespace kvcli_test
