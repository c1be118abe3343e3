// SPDX-License-Identifier: GPL-3.0-or-later
// kelvane-calc: the calculators of the window, one subcommand each, printing
// what their panels show. Exit status 0 on success, 1 on a calculation or file
// error, 2 on a usage error.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/RegionalSeparators.h"
#include "cli/Version.h"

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

int UsageError(const CLI::App& app, const CLI::Error& error) {
  const CLI::App* command = ReachedCommand(app);
  std::cerr << "kelvane-calc: " << error.what() << '\n'
            << CLI::Formatter().make_usage(command, CommandPath(command))
            << "Run with --help for more information.\n";
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  kvcli::Context context;
  context.separators = kvcli::RegionalSeparators();
  if (argc > 1) context.chosen = argv[1];
  if (RunPlain(argc, argv, context)) return kvcli::Print(context, stdout, stderr);

  CLI::App app{"The six Kelvane calculators from the command line.", "kelvane-calc"};
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.set_version_flag("--version", kvcli::VersionText, "Print the version block and exit");
  app.require_subcommand(1);
  app.footer(
      "Numbers are written with the separators of the LC_NUMERIC locale, except with --json.\n"
      "Exit status: 0 on success, 1 on a calculation or file error, 2 on a usage error.");
  kvcli::AddBbcCommand(app, context);
  kvcli::AddBrcCommand(app, context);
  kvcli::AddCiaCommand(app, context);
  kvcli::AddCpgCommand(app, context);
  kvcli::AddPqrCommand(app, context);
  kvcli::AddTboCommand(app, context);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& done) {
    return app.exit(done);  // --help or --version
  } catch (const CLI::ParseError& error) {
    return UsageError(app, error);
  } catch (const std::exception& error) {  // kv::Error, and running out of memory
    std::cerr << "kelvane-calc: " << error.what() << '\n';
    return kCalculationFailed;
  }
  return kvcli::Print(context, stdout, stderr);
}
