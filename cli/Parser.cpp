// SPDX-License-Identifier: GPL-3.0-or-later
// Every command line that is not a plain one: the full argument parser, with
// its help, version and usage messages.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ParserEntry.h"
#include "cli/RegionalSeparators.h"
#include "cli/Version.h"

namespace kvcli {

void AddJsonFlag(CLI::App& command, Context& context) {
  command.add_flag("--json", context.json, "Print the result as JSON, numbers without separators");
}

namespace {

constexpr int kCalculationFailed = 1;
constexpr int kUsageError = 2;

// The deepest command that was reached, so its usage line is the one shown.
const CLI::App* ReachedCommand(const CLI::App& app) {
  const CLI::App* command = &app;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (const CLI::App* sub : command->get_subcommands()) {
      command = sub;
      deeper = true;
      break;
    }
  }
  return command;
}

// "kelvane-calc tbo add": the names from the program down to command.
std::string CommandPath(const CLI::App* command) {
  std::string path = command->get_name();
  for (const CLI::App* up = command->get_parent(); up != nullptr; up = up->get_parent())
    path = up->get_name() + " " + path;
  return path;
}

int UsageError(const CLI::App& app, const CLI::Error& error) {
  const CLI::App* command = ReachedCommand(app);
  std::cerr << "kelvane-calc: " << error.what() << '\n'
            << CLI::Formatter().make_usage(command, CommandPath(command))
            << "Run with --help for more information.\n";
  return kUsageError;
}

int ParseAndRun(int argc, char** argv) {
  Context context;
  context.separators = RegionalSeparators();
  if (argc > 1) context.chosen = argv[1];

  CLI::App app{"The six Kelvane calculators from the command line.", "kelvane-calc"};
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.set_version_flag("--version", VersionText, "Print the version block and exit");
  app.require_subcommand(1);
  app.footer(
      "Numbers are written with the separators of the LC_NUMERIC locale, except with --json.\n"
      "Exit status: 0 on success, 1 on a calculation or file error, 2 on a usage error.");
  AddBbcCommand(app, context);
  AddBrcCommand(app, context);
  AddCiaCommand(app, context);
  AddCpgCommand(app, context);
  AddPqrCommand(app, context);
  AddTboCommand(app, context);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& done) {
    return app.exit(done);  // --help or --version
  } catch (const CLI::ParseError& error) {
    return UsageError(app, error);
  } catch (const ArgumentError& error) {
    return UsageError(app, CLI::ValidationError(error.name, error.what()));
  } catch (const std::exception& error) {  // kv::Error, and running out of memory
    std::cerr << "kelvane-calc: " << error.what() << '\n';
    return kCalculationFailed;
  }
  return Print(context, stdout, stderr);
}

}  // namespace
}  // namespace kvcli

int kv_calc_parse_and_run(int argc, char** argv) {
  try {
    return kvcli::ParseAndRun(argc, argv);
  } catch (const std::exception& error) {  // out of memory while writing a message
    std::fprintf(stderr, "kelvane-calc: %s\n", error.what());
  } catch (...) {
    std::fputs("kelvane-calc: an unexpected error\n", stderr);
  }
  return kvcli::kCalculationFailed;
}
