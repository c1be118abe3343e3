// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/bbc/core/BitByteConversion.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/core/DecimalText.h"
#include "common/core/Error.h"
#include "common/core/NumberFormat.h"

namespace kv {
namespace {

// Turns one typed quantity into the text lines that state it in fourteen data-size units. A
// constant table gives each unit's name, label and size as a power of two, and its row index is
// the common key: lookup returns it, and callers pass it as the chosen unit. Text is parsed to a
// long double, scaled to each row, then formatted and joined to the row's label.
struct Denomination {
  std::string_view name;
  std::string_view label;  // 12 characters: name left, abbreviation ending in the 12th
  int bitsLog2;            // size in bits as a power of two
};

// The order is part of the interface: the panel selects byte as row 7 by number. Each byte unit is
// its bit unit plus 3, since 8 is 2 to the 3rd.
constexpr std::array<Denomination, kDenominationCount> kRows{{
    {"bit", "Bit        b", 0},       {"kilobit", "Kilobit   Kb", 10},
    {"megabit", "Megabit   Mb", 20},  {"gigabit", "Gigabit   Gb", 30},
    {"terabit", "Terabit   Tb", 40},  {"petabit", "Petabit   Pb", 50},
    {"exabit", "Exabit    Eb", 60},   {"byte", "Byte       B", 3},
    {"kilobyte", "Kilobyte  KB", 13}, {"megabyte", "Megabyte  MB", 23},
    {"gigabyte", "Gigabyte  GB", 33}, {"terabyte", "Terabyte  TB", 43},
    {"petabyte", "Petabyte  PB", 53}, {"exabyte", "Exabyte   EB", 63},
}};

}  // namespace

const std::array<std::string_view, kDenominationCount>& DenominationNames() {
  static const auto names = [] {
    std::array<std::string_view, kDenominationCount> n{};
    for (std::size_t i = 0; i < kRows.size(); ++i) n[i] = kRows[i].name;
    return n;
  }();
  return names;
}

int DenominationOf(std::string_view nameOrAbbreviation) {
  const auto sameLetters = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const std::string_view label = kRows[i].label;
    // The label's last blank precedes the abbreviation: in "Kilobyte  KB" it is at index 9, so
    // "KB" starts at 10.
    const std::string_view abbreviation = label.substr(label.rfind(' ') + 1);
    if (sameLetters(nameOrAbbreviation, kRows[i].name) || nameOrAbbreviation == abbreviation)
      return static_cast<int>(i);
  }
  return -1;
}

long double ParseQuantity(std::string_view text, const Separators& sep) {
  long double value = 0;
  ReadDecimal(text, sep, value);
  return value;
}

std::array<long double, kDenominationCount> ConvertToAllDenominations(long double v, int chosen) {
  std::array<long double, kDenominationCount> out{};
  // at() throws std::out_of_range for a row outside 0..13, including -1, which the cast turns into
  // a huge index.
  const int from = kRows.at(static_cast<std::size_t>(chosen)).bitsLog2;
  // Only the exponent shifts: 1 kilobyte is 2^(13-0) = 8192 bits and 2^(13-23) = 1/1024 megabyte.
  for (std::size_t i = 0; i < kRows.size(); ++i) out[i] = std::ldexp(v, from - kRows[i].bitsLog2);
  return out;
}

std::vector<std::string> BuildConversionLines(std::string_view text, int chosen,
                                              bool fixedDecimals, const Separators& sep) {
  const long double v = ParseQuantity(text, sep);
  if (v == 0) return {};
  const auto values = ConvertToAllDenominations(v, chosen);
  std::vector<std::string> lines;
  lines.reserve(kRows.size());
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    // Throwing here discards the lines already built, so a caller gets the full set or none.
    if (std::isinf(values[i])) throw Error("Floating point overflow");
    std::string line = fixedDecimals ? FormatFixedDecimals(values[i], sep) : FormatGeneral(values[i], sep);
    line += "  ";
    line += kRows[i].label;
    line += static_cast<int>(i) == chosen ? " < " : "   ";
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace kv
