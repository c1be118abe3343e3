// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>

#include "cli/Report.h"

namespace kvcli {

// Each adds its subcommand to app; when chosen, it runs after parsing and
// leaves its report in context. A calculation or file error raises kv::Error,
// an argument the calculator cannot take CLI::ValidationError or
// ArgumentError.
void AddBbcCommand(CLI::App& app, Context& context);
void AddBrcCommand(CLI::App& app, Context& context);
void AddCiaCommand(CLI::App& app, Context& context);
void AddCpgCommand(CLI::App& app, Context& context);
void AddPqrCommand(CLI::App& app, Context& context);
void AddTboCommand(CLI::App& app, Context& context);

// The --json switch every subcommand offers.
void AddJsonFlag(CLI::App& command, Context& context);

}  // namespace kvcli
