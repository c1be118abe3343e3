#include "modules/cia/core/ConverterLines.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/core/Error.h"
#include "common/core/NumberFormat.h"
#include "common/core/TextHelpers.h"
#include "modules/cia/core/UnitCatalogue.h"

namespace kv {
namespace {

constexpr int kNameWidth = 18;

// The parts of a well-formed decimal text, digits only.
struct DecimalText {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  bool negativeExponent = false;
  std::string_view exponent;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TakeDigits(std::string_view s, std::size_t& i) {
  const std::size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return s.substr(start, i - start);
}

std::string_view TrimSpaces(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::optional<DecimalText> SplitDecimal(std::string_view s, const Separators& sep) {
  DecimalText d;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
  d.whole = TakeDigits(s, i);
  if (!sep.decimal.empty() && s.substr(i).starts_with(sep.decimal)) {
    i += sep.decimal.size();
    d.fraction = TakeDigits(s, i);
  }
  if (d.whole.empty() && d.fraction.empty()) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negativeExponent = s[i++] == '-';
    d.exponent = TakeDigits(s, i);
    if (d.exponent.empty()) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  return d;
}

// A "C"-locale spelling for from_chars, which neither the process locale nor
// inf/nan/hex spellings can reach.
std::string PlainText(const DecimalText& d) {
  std::string plain = d.negative ? "-" : "";
  plain.append(d.whole.empty() ? "0" : d.whole);
  plain.append(".").append(d.fraction).append("0");
  if (!d.exponent.empty()) plain.append(d.negativeExponent ? "e-" : "e").append(d.exponent);
  return plain;
}

// Whether a nonzero number out of the double range lies above it rather than
// below: its leading digit stands left of the decimal point. Such numbers are
// beyond 1e308 or under 1e-323, so the exponent need only be known roughly.
bool AboveDoubleRange(const DecimalText& d) {
  constexpr long long kCap = 1'000'000'000'000;
  long long exponent = 0;
  for (char c : d.exponent) exponent = std::min(exponent * 10 + (c - '0'), kCap);
  if (d.negativeExponent) exponent = -exponent;
  const std::size_t lead = d.whole.find_first_not_of('0');
  if (lead != std::string_view::npos) return exponent + static_cast<long long>(d.whole.size() - lead) > 0;
  return exponent - static_cast<long long>(d.fraction.find_first_not_of('0')) > 0;
}

}  // namespace

double ParseConverterValue(std::string_view text, const Separators& sep) {
  const std::optional<DecimalText> d = SplitDecimal(TrimSpaces(text), sep);
  if (!d) return 0;
  const std::string plain = PlainText(*d);
  double value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (ec == std::errc::result_out_of_range) {
    if (AboveDoubleRange(*d)) throw Error("Floating point overflow");
    return 0;
  }
  return value;
}

std::vector<std::string> BuildConverterLines(std::string_view text, std::uint16_t selected,
                                             bool fixedDecimals, const Separators& sep) {
  const UnitCatalogue& catalogue = UnitCatalogue::Instance();
  std::vector<std::string> lines;
  // Within one family the only failure left is an overflow.
  try {
    const double value = ParseConverterValue(text, sep);
    const std::uint16_t family = catalogue.FamilyOf(selected);
    if (family == 0) return {"No base type"};
    for (const std::uint16_t unit : catalogue.UnitsOf(family)) {
      const double result = catalogue.Convert(value, selected, unit);
      std::string line = fixedDecimals ? FormatFixedDecimals(result, sep) : FormatGeneral(result, sep);
      line += ' ';
      line += PadString(catalogue.UnitName(unit), " ", kNameWidth, false);
      line += unit == selected ? " < " : "   ";
      lines.push_back(std::move(line));
    }
  } catch (const Error&) {
    lines.push_back("Cannot parse value");
  }
  return lines;
}

}  // namespace kv
