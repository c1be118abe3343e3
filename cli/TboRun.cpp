// SPDX-License-Identifier: GPL-3.0-or-later
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Arguments.h"
#include "cli/Runs.h"
#include "modules/tbo/core/CountText.h"
#include "modules/tbo/core/DateArithmetic.h"
#include "modules/tbo/core/DateTime.h"
#include "modules/tbo/core/SpanLines.h"
#include "modules/tbo/core/TimeUnit.h"

namespace kvcli {
namespace {

// Whether text has the shape of pattern: '9' is any digit, 'T' a "T" or a
// blank, anything else itself.
bool HasShape(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool fits = pattern[i] == '9'   ? std::isdigit(static_cast<unsigned char>(c)) != 0
                      : pattern[i] == 'T' ? c == 'T' || c == ' '
                                          : c == pattern[i];
    if (!fits) return false;
  }
  return true;
}

int Number(std::string_view text, std::size_t at, std::size_t digits) {
  int n = 0;
  for (std::size_t i = at; i < at + digits && i < text.size(); ++i) n = n * 10 + (text[i] - '0');
  return n;
}

// YYYY-MM-DD, optionally followed by "T" or a blank and HH:MM, HH:MM:SS or
// HH:MM:SS.fff. A date that does not exist is the calculator's error
// ("Invalid argument to date encode"), as a refused date is in the window.
double ReadDateTime(const std::string& option, const std::string& text) {
  bool shaped = false;
  for (const std::string_view pattern :
       {"9999-99-99", "9999-99-99T99:99", "9999-99-99T99:99:99", "9999-99-99T99:99:99.999"})
    shaped = shaped || HasShape(text, pattern);
  const int hour = Number(text, 11, 2), minute = Number(text, 14, 2), second = Number(text, 17, 2);
  if (!shaped || hour > 23 || minute > 59 || second > 59)
    throw ArgumentError(option, "not an ISO 8601 date-time (2026-12-15T13:45:30): " + text);
  return kv::EncodeDateTime({Number(text, 0, 4), Number(text, 5, 2), Number(text, 8, 2),
                             ((hour * 60 + minute) * 60 + second) * 1000 + Number(text, 20, 3)});
}

std::string IsoText(double t) {
  const kv::DateTimeParts p = kv::PartsToShow(t);
  const int ms = p.millisecondOfDay;
  char text[40];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, ms / 3600000,
                        ms / 60000 % 60, ms / 1000 % 60);
  if (ms % 1000 != 0) std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ".%03d", ms % 1000);
  return text;
}

kv::TimeUnit UnitNamed(const std::string& name) {
  std::string lower;
  for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto& names = kv::TimeUnitNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view plural = names[i];
    if (lower == plural || lower == plural.substr(0, plural.size() - 1)) return static_cast<kv::TimeUnit>(i);
  }
  throw ArgumentError("UNIT", "not seconds, minutes, hours, days, weeks, months or years: " + name);
}

}  // namespace

Report RunBetween(const TboOptions& o, const kv::Separators& sep) {
  const double t1 = ReadDateTime("T1", o.first);
  const double t2 = ReadDateTime("T2", o.second);
  Report report;
  report.lines = kv::SpanLines(t1, t2, sep);
  report.rightAligned = true;
  const auto values = kv::SpanValues(t1, t2);
  for (std::size_t i = 0; i < values.size(); ++i) report.json[std::string(kv::TimeUnitNames()[i])] = values[i];
  return report;
}

Report RunAdd(const TboOptions& o) {
  const double start = ReadDateTime("T", o.first);
  // The window counts such a text as 0; on a command line it is a mistake.
  const std::optional<std::int64_t> count = kv::ReadCount(o.second);
  if (!count) throw ArgumentError("COUNT", "not a whole number of 64 bits: " + o.second);
  const kv::TimeUnit unit = UnitNamed(o.unit);
  const std::string result = IsoText(kv::AddToDateTime(start, *count, unit));
  Report report;
  report.lines = {result};
  report.json = {{"dateTime", result}};
  return report;
}

}  // namespace kvcli
