#include "modules/bbc/core/BitByteConversion.h"

#include <algorithm>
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

// Beyond these, a decimal exponent or digit changes nothing a long double holds.
constexpr long long kExponentCap = 1000000;
constexpr std::size_t kSignificantDigits = 40;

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

  // The shape: sign, digits, separator, digits, exponent. Checked here, so
  // neither the process locale nor hex/inf/nan spellings can slip in.
  std::size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t start = i;
  i = SkipDigits(s, i);
  const std::string_view integerDigits = s.substr(start, i - start);
  std::string_view fractionDigits;
  if (!sep.decimal.empty() && s.substr(i, sep.decimal.size()) == sep.decimal) {
    i += sep.decimal.size();
    start = i;
    i = SkipDigits(s, i);
    fractionDigits = s.substr(start, i - start);
  }
  if (integerDigits.empty() && fractionDigits.empty()) return 0;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    const bool negativeExponent = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    start = i;
    i = SkipDigits(s, i);
    if (i == start) return 0;
    for (std::size_t k = start; k < i && exponent < kExponentCap; ++k)
      exponent = exponent * 10 + (s[k] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return 0;

  // Only the leading significant digits can reach a long double; the rest
  // count as one sticky digit, which keeps the rounding direction. Without
  // this, reading 4000 digits costs more than all the rest of a refresh.
  std::string digits;
  long long pointShift = static_cast<long long>(integerDigits.size());
  bool sticky = false;
  for (const std::string_view part : {integerDigits, fractionDigits}) {
    for (const char c : part) {
      if (digits.empty() && c == '0') {
        --pointShift;
        continue;
      }
      if (digits.size() < kSignificantDigits) digits.push_back(c);
      else sticky = sticky || c != '0';
    }
  }
  if (digits.empty()) return 0;
  if (sticky) digits.push_back('1');
  const long long decimalExponent = std::clamp(pointShift + exponent, -kExponentCap, kExponentCap);
  const std::string plain = (negative ? "-0." : "0.") + digits + "e" + std::to_string(decimalExponent);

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
