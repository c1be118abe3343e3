// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "cli/OptionValues.h"
#include "cli/Report.h"

namespace kvcli {

// Each adds its subcommand to app; when chosen, it runs after parsing and
// leaves its report in context. A calculation or file error raises kv::Error,
// an argument the calculator cannot take ArgumentError, or one the parser
// checks CLI::ValidationError.
void AddBbcCommand(CLI::App& app, Context& context);
void AddBrcCommand(CLI::App& app, Context& context);
void AddCiaCommand(CLI::App& app, Context& context);
void AddCpgCommand(CLI::App& app, Context& context);
void AddPqrCommand(CLI::App& app, Context& context);
void AddTboCommand(CLI::App& app, Context& context);

// The --json switch every subcommand offers.
void AddJsonFlag(CLI::App& command, Context& context);

// The parser's forms of the shared option values.
inline CLI::Range RangeOf(IntRange range) { return CLI::Range(range.min, range.max); }
template <typename Value, std::size_t N>
auto NameMap(const std::array<std::pair<std::string_view, Value>, N>& names) {
  using Mapped = std::conditional_t<std::is_same_v<Value, std::string_view>, std::string, Value>;
  std::map<std::string, Mapped> map;
  for (const auto& [name, value] : names) map.emplace(name, Mapped(value));
  return map;
}

}  // namespace kvcli
