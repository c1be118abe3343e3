// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LineReader.h"

namespace kvcli {
namespace {

// "-" and a digit: the parser takes it for a value, there being no option
// named by a digit.
bool IsNegativeNumber(std::string_view arg) {
  return arg.size() > 1 && arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9';
}

bool LooksLikeOption(std::string_view arg) { return arg.starts_with('-') && !IsNegativeNumber(arg); }

}  // namespace

std::optional<ReadLine> ReadArguments(std::span<char* const> args, const LineRule& rule,
                                      std::span<const std::string_view> names) {
  ReadLine line;
  line.options.resize(rule.options.size());
  const auto isName = [&](std::string_view arg) {
    for (const std::string_view name : names)
      if (arg == name) return true;
    return false;
  };
  const auto hasRoom = [&] { return rule.lastTakesMany || line.values.size() < rule.values; };
  bool valuesOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (valuesOnly) {
      if (!hasRoom()) return std::nullopt;
      line.values.push_back(args[i]);
      continue;
    }
    if (arg == "--") {
      // With every place taken the parser hands what follows to the program
      // level, which takes no values.
      if (line.values.size() >= rule.values) return std::nullopt;
      valuesOnly = true;
      continue;
    }
    if (isName(arg)) return std::nullopt;
    if (!LooksLikeOption(arg)) {
      if (!hasRoom()) return std::nullopt;
      line.values.push_back(args[i]);
      continue;
    }
    // An option: its name, and a value joined to it.
    std::string_view name = arg;
    const char* joined = nullptr;
    if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      if (equals != std::string_view::npos) {
        name = arg.substr(0, equals);
        joined = args[i] + equals + 1;
      }
    } else if (arg.size() > 2) {
      name = arg.substr(0, 2);
      joined = args[i] + 2;
    }
    std::size_t o = 0;
    while (o < rule.options.size() && name != rule.options[o].name &&
           (rule.options[o].shortName.empty() || name != rule.options[o].shortName))
      ++o;
    if (o == rule.options.size() || line.Has(o)) return std::nullopt;
    std::vector<const char*>& taken = line.options[o];
    if (rule.options[o].takes == Takes::Nothing) {
      if (joined != nullptr) return std::nullopt;
      taken.push_back("");
      continue;
    }
    if (joined != nullptr) {
      if (*joined == '\0') return std::nullopt;
      taken.push_back(joined);
    } else {
      if (i + 1 == args.size() || LooksLikeOption(args[i + 1]) || isName(args[i + 1])) return std::nullopt;
      taken.push_back(args[++i]);
    }
    if (rule.options[o].takes == Takes::Several) {
      // The parser takes values up to the next option; a negative number
      // among them would be one of its values too.
      while (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with('-') && !isName(args[i + 1]))
        taken.push_back(args[++i]);
      if (i + 1 < args.size() && IsNegativeNumber(args[i + 1])) return std::nullopt;
    }
  }
  return line;
}

}  // namespace kvcli
