// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/QuickLine.h"

#include <array>
#include <cctype>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "cli/Arguments.h"
#include "cli/LineReader.h"
#include "cli/OptionValues.h"
#include "cli/Output.h"
#include "cli/RegionalSeparators.h"
#include "cli/Runs.h"

namespace kvcli {
namespace {

// Words the parser takes for a subcommand wherever they stand.
constexpr std::array<std::string_view, 8> kCommandNames{"bbc", "brc", "cia", "cpg", "pqr", "tbo", "between", "add"};

// The line is the parser's.
struct NotMine {};

ReadLine Read(std::span<char* const> args, std::span<const OptionRule> options, std::size_t values,
              bool lastTakesMany = false) {
  auto line = ReadArguments(args, {options, values, lastTakesMany}, kCommandNames);
  if (!line) throw NotMine{};
  return std::move(*line);
}

// A whole number as the parser reads it without a doubt: decimal digits, no
// sign and no leading zero, within the range.
int Whole(const char* text, IntRange range) {
  const std::string_view digits = text;
  if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) throw NotMine{};
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') throw NotMine{};
    n = n * 10 + (c - '0');
  }
  if (n < range.min || n > range.max) throw NotMine{};
  return n;
}

template <std::size_t N>
int Member(const char* text, const std::array<int, N>& members) {
  const int n = Whole(text, {0, 999999999});
  for (const int member : members)
    if (n == member) return n;
  throw NotMine{};
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The value a name stands for; names only, which the parser also reads so.
template <typename Value, std::size_t N>
Value Named(const char* text, const std::array<std::pair<std::string_view, Value>, N>& names, bool anyCase) {
  for (const auto& [name, value] : names)
    if (anyCase ? SameIgnoringCase(text, name) : text == name) return value;
  throw NotMine{};
}

constexpr OptionRule kJson{"--json", "", Takes::Nothing};
constexpr OptionRule kGeneral{"--general", "", Takes::Nothing};

Report Bbc(std::span<char* const> args, Context& context) {
  static constexpr OptionRule options[] = {kJson, kGeneral, {"--files", "", Takes::Several}};
  const ReadLine line = Read(args, options, 2);
  BbcOptions o;
  context.json = line.Has(0);
  o.general = line.Has(1);
  o.files.assign(line.options[2].begin(), line.options[2].end());
  if (o.files.empty() == line.values.empty()) throw NotMine{};  // neither or both
  if (!line.values.empty()) o.value = line.values[0];
  if (line.values.size() == 2) o.unit = line.values[1];
  return RunBbc(o, context.separators, context.json);
}

Report Brc(std::span<char* const> args, Context& context) {
  static constexpr OptionRule options[] = {kJson,
                                           {"--lock", "", Takes::One},
                                           {"--video", "", Takes::One},
                                           {"--length", "", Takes::One},
                                           {"--size", "", Takes::One},
                                           {"--audio-streams", "", Takes::One},
                                           {"--audio-format", "", Takes::One},
                                           {"--audio-bitrate", "", Takes::One},
                                           {"--fps", "", Takes::One},
                                           {"--length-max", "", Takes::One},
                                           {"--size-max", "", Takes::One}};
  const ReadLine line = Read(args, options, 0);
  BrcOptions o;
  context.json = line.Has(0);
  if (line.Has(1)) o.lock = Named(line.First(1), kBrcLocks, false);
  if (line.Has(2)) o.video = line.First(2);
  if (line.Has(3)) o.length = line.First(3);
  if (line.Has(4)) o.size = Whole(line.First(4), kBrcSizeRange);
  if (line.Has(5)) o.settings.audioStreams = Whole(line.First(5), kBrcAudioStreamsRange);
  if (line.Has(6)) o.settings.audioFormat = Named(line.First(6), kBrcAudioFormats, true);
  if (line.Has(7)) o.audioKbps = Member(line.First(7), kv::kMpegAudioRatesKbps);
  if (line.Has(8)) o.settings.fps = Whole(line.First(8), kBrcFpsRange);
  if (line.Has(9)) o.lengthMaxHours = Whole(line.First(9), kBrcLengthMaxRange);
  if (line.Has(10)) o.settings.fileSizeMax = Member(line.First(10), kBrcSizeMaxes);
  o.settings.lengthMax = o.lengthMaxHours * 3600;
  return RunBrc(o, context.separators);
}

Report Cia(std::span<char* const> args, Context& context) {
  static constexpr OptionRule options[] = {kJson, kGeneral, {"--to", "", Takes::One}};
  const ReadLine line = Read(args, options, 2);
  if (line.values.size() != 2) throw NotMine{};
  CiaOptions o{line.values[0], line.values[1], line.Has(2) ? line.First(2) : "", line.Has(1)};
  context.json = line.Has(0);
  return RunCia(o, context.separators);
}

Report Cpg(std::span<char* const> args, Context& context) {
  static constexpr OptionRule options[] = {kJson,
                                           {"--begin", "", Takes::One},
                                           {"--interval", "", Takes::One},
                                           {"--chapters", "", Takes::One},
                                           {"--decimals", "", Takes::One},
                                           {"--format", "", Takes::One},
                                           {"--output", "-o", Takes::One}};
  const ReadLine line = Read(args, options, 0);
  CpgOptions o;
  context.json = line.Has(0);
  if (line.Has(1)) o.beginAt = Whole(line.First(1), kCpgBeginRange);
  if (line.Has(2)) o.interval = Whole(line.First(2), kCpgIntervalRange);
  if (line.Has(3)) o.chapters = Whole(line.First(3), kCpgChaptersRange);
  if (line.Has(4)) o.decimals = Whole(line.First(4), kCpgDecimalsRange);
  if (line.Has(5)) o.format = Named(line.First(5), kCpgFormats, true);
  if (line.Has(6)) o.output = line.First(6);
  return RunCpg(o);
}

Report Tbo(std::span<char* const> args, Context& context) {
  static constexpr OptionRule options[] = {kJson};
  if (args.empty()) throw NotMine{};
  const std::string_view command = args[0];
  const bool between = command == "between";
  if (!between && command != "add") throw NotMine{};
  const std::size_t values = between ? 2 : 3;
  const ReadLine line = Read(args.subspan(1), options, values);
  if (line.values.size() != values) throw NotMine{};
  context.json = line.Has(0);
  TboOptions o{line.values[0], line.values[1], between ? "" : line.values[2]};
  return between ? RunBetween(o, context.separators) : RunAdd(o);
}

int Pqr(std::span<char* const> args, Context& context, std::FILE* out, std::FILE* err) {
  static constexpr OptionRule options[] = {kJson, {"--all", "", Takes::Nothing}};
  const ReadLine line = Read(args, options, 1, true);
  if (line.values.empty()) throw NotMine{};
  return PrintPictures(line.values, line.Has(1), line.Has(0), context.separators, out, err);
}

}  // namespace

std::optional<int> RunQuickLine(int argc, char** argv, std::FILE* out, std::FILE* err) {
  if (argc < 2) return std::nullopt;
  const std::string_view command = argv[1];
  const std::span<char* const> args(argv + 2, static_cast<std::size_t>(argc - 2));
  Context context;
  context.separators = RegionalSeparators();
  try {
    if (command == "pqr") return Pqr(args, context, out, err);
    if (command == "bbc")
      context.report = Bbc(args, context);
    else if (command == "brc")
      context.report = Brc(args, context);
    else if (command == "cia")
      context.report = Cia(args, context);
    else if (command == "cpg")
      context.report = Cpg(args, context);
    else if (command == "tbo")
      context.report = Tbo(args, context);
    else
      return std::nullopt;
  } catch (const NotMine&) {
    return std::nullopt;
  } catch (const ArgumentError&) {
    return std::nullopt;                   // the parser's usage message names it
  } catch (const std::exception& error) {  // kv::Error, and running out of memory
    std::fprintf(err, "kelvane-calc: %s\n", error.what());
    return 1;
  }
  return Print(context, out, err);
}

}  // namespace kvcli
