// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/Report.h"

namespace kvcli {

// Each adds its subcommand to app; when chosen, it runs after parsing and
// leaves its report in context. A calculation or file error raises kv::Error,
// an argument the calculator cannot take CLI::ValidationError.
void AddBbcCommand(CLI::App& app, Context& context);
void AddBrcCommand(CLI::App& app, Context& context);
void AddCiaCommand(CLI::App& app, Context& context);
void AddCpgCommand(CLI::App& app, Context& context);
void AddPqrCommand(CLI::App& app, Context& context);
void AddTboCommand(CLI::App& app, Context& context);

// The commonest lines, run without setting the parser up (that took most of
// a short run): `bbc VALUE [UNIT]` and `pqr FILE...`, given the values after
// the subcommand's name, none of them an option. False, with the context
// untouched, for any other line or one the command refuses: the parser then
// reads the line from the start, so its messages and exit status are the
// only ones there are.
bool RunPlainBbc(const std::vector<std::string>& values, Context& context);
bool RunPlainPqr(const std::vector<std::string>& values, Context& context);

// The --json switch every subcommand offers.
void AddJsonFlag(CLI::App& command, Context& context);

}  // namespace kvcli
