#include "modules/bbc/core/BitByteConversion.h"

#include <charconv>
#include <cmath>

#include "common/core/Error.h"
#include "common/core/NumberFormat.h"

namespace kv {
namespace {

struct Denomination {
  std::string_view name;
  std::string_view label;  // 12 characters: name left, abbreviation ending in the 12th
  int bitsLog2;            // size in bits as a power of two
};

constexpr std::array<Denomination, kDenominationCount> kRows{{
    {"bit", "Bit        b", 0},       {"kilobit", "Kilobit   Kb", 10},
    {"megabit", "Megabit   Mb", 20},  {"gigabit", "Gigabit   Gb", 30},
    {"terabit", "Terabit   Tb", 40},  {"petabit", "Petabit   Pb", 50},
    {"exabit", "Exabit    Eb", 60},   {"byte", "Byte       B", 3},
    {"kilobyte", "Kilobyte  KB", 13}, {"megabyte", "Megabyte  MB", 23},
    {"gigabyte", "Gigabyte  GB", 33}, {"terabyte", "Terabyte  TB", 43},
    {"petabyte", "Petabyte  PB", 53}, {"exabyte", "Exabyte   EB", 63},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

}  // namespace

const std::array<std::string_view, kDenominationCount>& DenominationNames() {
  static const auto names = [] {
    std::array<std::string_view, kDenominationCount> n{};
    for (std::size_t i = 0; i < kRows.size(); ++i) n[i] = kRows[i].name;
    return n;
  }();
  return names;
}

long double ParseQuantity(std::string_view text, const Separators& sep) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  const std::string_view s = text.substr(b, e - b);

  // Validate the shape ourselves and hand from_chars a "C"-locale copy, so
  // neither the process locale nor hex/inf/nan spellings can slip in.
  std::string plain;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') plain += '-';
    ++i;
  }
  std::size_t start = i;
  i = SkipDigits(s, i);
  plain.append(s.substr(start, i - start));
  bool haveDigits = i > start;
  if (!sep.decimal.empty() && s.substr(i, sep.decimal.size()) == sep.decimal) {
    i += sep.decimal.size();
    start = i;
    i = SkipDigits(s, i);
    plain += '.';
    plain.append(s.substr(start, i - start));
    haveDigits = haveDigits || i > start;
  }
  if (!haveDigits) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    start = i;
    i = SkipDigits(s, i);
    if (i == start) return 0;
    plain.append(s.substr(start, i - start));
  }
  if (i != s.size()) return 0;

  long double v = 0;
  const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
  if (ec != std::errc() || ptr != plain.data() + plain.size()) return 0;
  return v;
}

std::array<long double, kDenominationCount> ConvertToAllDenominations(long double v, int chosen) {
  std::array<long double, kDenominationCount> out{};
  const int from = kRows.at(static_cast<std::size_t>(chosen)).bitsLog2;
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
