// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kvcli {

// The program's own reader of a subcommand's arguments, by a table of its
// options, for the lines the argument parser reads without a doubt: an
// option as --name VALUE, --name=VALUE or (a short one) -n VALUE or
// -nVALUE, each at most once; a switch alone; "--" before the values while
// one is still missing; a negative number among the values. Any other line
// (help, an unknown or repeated option, a value that looks like an option,
// a subcommand's name where a value stands, too many values) is not read:
// it is left to the parser, whose wording and exit status stay the only
// ones for it.

enum class Takes { Nothing, One, Several };

struct OptionRule {
  std::string_view name;       // "--lock"
  std::string_view shortName;  // "-o", or empty
  Takes takes;
};

struct LineRule {
  std::span<const OptionRule> options;
  std::size_t values;  // the places for values, each needing one
  bool lastTakesMany;  // the last place takes every further value
};

struct ReadLine {
  std::vector<const char*> values;
  // For each option of the rule in its order: its values, empty when absent;
  // a switch given holds one empty text.
  std::vector<std::vector<const char*>> options;

  bool Has(std::size_t option) const { return !options[option].empty(); }
  const char* First(std::size_t option) const { return options[option].front(); }
};

// args: what follows the subcommand's name. names: the subcommands' names,
// which the parser would take for a subcommand where a value stands.
std::optional<ReadLine> ReadArguments(std::span<char* const> args, const LineRule& rule,
                                      std::span<const std::string_view> names);

}  // namespace kvcli
