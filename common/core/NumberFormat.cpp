// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/NumberFormat.h"

#include "common/core/DecimalDigits.h"

#include <cmath>

namespace kv {
namespace {

// Keeps the first `keep` digits and rounds half up on the first dropped one.
// A carry out of the first digit moves the decimal point one place right.
void RoundHalfUp(DecimalDigits& d, int keep) {
  // Two-decimal formatting passes pointPos + 2, which is negative below 0.001. Such a value rounds
  // to zero whatever its digits, and clearing them says so. A keep of 0 must go on instead, since
  // 0.005 still rounds up to 0.01.
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  if (static_cast<std::size_t>(keep) >= d.digits.size()) return;
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  // The carry runs leftwards through nines: "9996" with keep 3 becomes "999", then "000", and the
  // inserted 1 makes it "1000", one digit longer than keep. With keep 0 the loop does not run and
  // i starts at -1, so the inserted 1 is the whole result.
  int i = keep - 1;
  for (; i >= 0; --i) {
    auto& c = d.digits[static_cast<std::size_t>(i)];
    if (c == '9') {
      c = '0';
    } else {
      ++c;
      break;
    }
  }
  if (i < 0) {
    d.digits.insert(d.digits.begin(), '1');
    ++d.pointPos;
  }
}

void StripTrailingZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.pointPos = 0;
}

// Needs at least one digit, so callers deal with zero first. The exponent is one less than
// pointPos because one digit stands before the separator: "15" with pointPos 20 gives 1.5E19,
// without a plus sign.
std::string Scientific(bool negative, const DecimalDigits& d, int minExpDigits,
                       const Separators& sep) {
  std::string out = negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) out += sep.decimal + d.digits.substr(1);
  out += 'E';
  int e = d.pointPos - 1;
  if (e < 0) {
    out += '-';
    e = -e;
  }
  std::string exp = std::to_string(e);
  if (static_cast<int>(exp.size()) < minExpDigits)
    exp.insert(0, static_cast<std::size_t>(minExpDigits) - exp.size(), '0');
  return out + exp;
}

std::string Grouped(const std::string& integerDigits, const std::string& thousands) {
  std::string out;
  const std::size_t n = integerDigits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // n - i digits are still to come, so a separator goes in where that is a multiple of three:
    // before the 2 and the 5 of 1234567.
    if (i > 0 && (n - i) % 3 == 0) out += thousands;
    out += integerDigits[i];
  }
  return out;
}

// Infinity and NaN have no digits to expand.
bool NonFinite(long double x, std::string& text) {
  // Has to run before Expand18, which takes finite values only. A NaN loses its sign, an infinity
  // keeps it.
  if (std::isnan(x)) text = "NAN";
  else if (std::isinf(x)) text = x < 0 ? "-INF" : "INF";
  else return false;
  return true;
}

}  // namespace

std::string FormatFixedDecimals(long double x, const Separators& sep) {
  if (std::string text; NonFinite(x, text)) return text;
  DecimalDigits d = Expand18(x);
  if (d.pointPos > 18) {
    StripTrailingZeros(d);
    return Scientific(std::signbit(x), d, 2, sep);
  }
  RoundHalfUp(d, d.pointPos + 2);
  // Digits as a fixed-point string with exactly two decimals.
  std::string fixed;
  if (!d.digits.empty()) {
    // A negative pointPos counts zeros between the point and the first digit: "12" with -1 is
    // 0.012.
    if (d.pointPos < 0) fixed.assign(static_cast<std::size_t>(-d.pointPos), '0');
    fixed += d.digits;
  }
  const int integerCount = std::max(d.pointPos, 0);
  // Zero has no digits at all, and a number with 17 or 18 integer digits has too few for two
  // decimals. Padding keeps both substr calls below within the string.
  if (fixed.size() < static_cast<std::size_t>(integerCount + 2))
    fixed.append(static_cast<std::size_t>(integerCount + 2) - fixed.size(), '0');
  const std::string integerPart = fixed.substr(0, static_cast<std::size_t>(integerCount));
  const std::string decimals = fixed.substr(static_cast<std::size_t>(integerCount), 2);

  // Tested on the rounded digits, so -0.001 is written 0.00 without a minus sign.
  const bool allZero = fixed.find_first_not_of('0') == std::string::npos;
  std::string out = (std::signbit(x) && !allZero) ? "-" : "";
  out += integerPart.empty() ? "0" : Grouped(integerPart, sep.thousands);
  return out + sep.decimal + decimals;
}

std::string FormatGeneral(long double x, const Separators& sep) {
  if (std::string text; NonFinite(x, text)) return text;
  DecimalDigits d = Expand18(x);
  // Rounding comes before the choice of notation because a carry can move the point:
  // 999999999999999.9 becomes 1 with pointPos 16 and is written 1E15.
  RoundHalfUp(d, 15);
  StripTrailingZeros(d);
  if (d.digits.empty()) return "0";
  const bool negative = std::signbit(x);
  const int e = d.pointPos;
  if (e < -3 || e > 15) return Scientific(negative, d, 1, sep);

  std::string out = negative ? "-" : "";
  if (e <= 0) {
    out += "0" + sep.decimal + std::string(static_cast<std::size_t>(-e), '0') + d.digits;
    return out;
  }
  const auto intCount = static_cast<std::size_t>(e);
  std::string integerPart = d.digits.substr(0, std::min(intCount, d.digits.size()));
  // Puts back integer zeros that stripping removed: 1200 arrives as "12" with pointPos 4.
  if (integerPart.size() < intCount) integerPart.append(intCount - integerPart.size(), '0');
  out += integerPart;
  if (d.digits.size() > intCount) out += sep.decimal + d.digits.substr(intCount);
  return out;
}

std::string FormatGroupedInteger(long long x, const Separators& sep) {
  // Through the unsigned magnitude, so the most negative value keeps its digits.
  const unsigned long long magnitude =
      x < 0 ? 0ULL - static_cast<unsigned long long>(x) : static_cast<unsigned long long>(x);
  std::string out = x < 0 ? "-" : "";
  out += Grouped(std::to_string(magnitude), sep.thousands);
  return out;
}

}  // namespace kv
