// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/core/QuadScaling.h"
#include "common/core/TypedText.h"

namespace kv {
namespace {

// Beyond this, a decimal exponent changes nothing a long double holds.
constexpr long long kExponentCap = 1000000;
// Digits a binary128 approximation takes in; the rest are below its precision.
constexpr std::size_t kApproximationDigits = 36;

// value = 0.<digits> x 10^exponent; digits without leading or trailing zeros.
struct Decimal {
  bool negative = false;
  std::string digits;
  long long exponent = 0;
};

std::string_view TakeDigits(std::string_view s, std::size_t& i) {
  const std::size_t start = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  return s.substr(start, i - start);
}

std::optional<Decimal> Split(std::string_view text, const Separators& sep) {
  const std::string plain = PlainNumberText(text);
  const std::string_view s = plain;
  std::size_t i = 0;
  Decimal d;
  d.negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::string_view whole = TakeDigits(s, i);
  std::string_view fraction;
  if (!sep.decimal.empty() && s.substr(i).starts_with(sep.decimal)) {
    i += sep.decimal.size();
    fraction = TakeDigits(s, i);
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    const bool negativeExponent = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::string_view digits = TakeDigits(s, i);
    if (digits.empty()) return std::nullopt;
    for (const char c : digits) exponent = std::min(exponent * 10 + (c - '0'), kExponentCap);
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;

  // Significant digits from the first nonzero one; the point moves with the
  // leading zeros skipped.
  const std::size_t wholeLead = std::min(whole.find_first_not_of('0'), whole.size());
  long long pointShift = static_cast<long long>(whole.size() - wholeLead);
  if (wholeLead < whole.size()) {
    d.digits.reserve(whole.size() - wholeLead + fraction.size());
    d.digits.append(whole.substr(wholeLead));
    d.digits.append(fraction);
  } else {
    const std::size_t fractionLead = std::min(fraction.find_first_not_of('0'), fraction.size());
    pointShift = -static_cast<long long>(fractionLead);
    d.digits.append(fraction.substr(fractionLead));
  }
  d.digits.erase(std::min(d.digits.find_last_not_of('0') + 1, d.digits.size()));
  d.exponent = std::clamp(pointShift + exponent, -kExponentCap, kExponentCap);
  return d;
}

std::uint64_t DigitsValue(std::string_view digits) {
  std::uint64_t v = 0;
  for (const char c : digits) v = v * 10 + static_cast<std::uint64_t>(c - '0');
  return v;
}

// |value| within a few 1e-32 relatively: the leading digits in two 18-digit
// halves, scaled by a power of ten.
Quad Approximate(const Decimal& d) {
  const std::string_view digits = std::string_view(d.digits).substr(0, kApproximationDigits);
  const std::string_view high = digits.substr(0, 18);
  const std::string_view low = digits.size() > 18 ? digits.substr(18) : std::string_view();
  Quad q = static_cast<Quad>(DigitsValue(high));
  if (!low.empty())
    q = q * ScaleByPowerOfTen(1, static_cast<int>(low.size())) + static_cast<Quad>(DigitsValue(low));
  return ScaleByPowerOfTen(q, static_cast<int>(d.exponent) - static_cast<int>(digits.size()));
}

// The Float nearest q, when nothing within the approximation's error could
// round otherwise; outside the normal range the exact reader decides.
template <typename Float>
std::optional<Float> RoundUnambiguously(Quad q) {
  const Float f = static_cast<Float>(q);
  if (!std::isfinite(f) || f < std::numeric_limits<Float>::min()) return std::nullopt;
  const Quad fq = f;
  const Quad halfwayUp = (fq + static_cast<Quad>(std::nextafter(f, std::numeric_limits<Float>::infinity()))) / 2;
  const Quad halfwayDown = (fq + static_cast<Quad>(std::nextafter(f, Float{0}))) / 2;
  const Quad tolerance = q * static_cast<Quad>(1e-28);
  if (q - halfwayDown < tolerance || halfwayUp - q < tolerance) return std::nullopt;
  return f;
}

template <typename Float>
DecimalReading Read(std::string_view text, const Separators& sep, Float& value) {
  value = 0;
  const std::optional<Decimal> d = Split(text, sep);
  if (!d) return {std::errc::invalid_argument, 0};
  if (d->digits.empty()) return {};
  // Short numbers of modest size go straight to the exact reader; long or
  // far-out ones would make it work through thousands of bits.
  const bool costly = d->digits.size() > 40 || d->exponent > 40 || d->exponent < -40;
  if (costly && d->exponent > -6000 && d->exponent < 6000) {
    if (const std::optional<Float> f = RoundUnambiguously<Float>(Approximate(*d))) {
      value = d->negative ? -*f : *f;
      return {std::errc(), d->exponent};
    }
  }
  const std::string spelled =
      (d->negative ? "-0." : "0.") + d->digits + "e" + std::to_string(d->exponent);
  Float v = 0;
  const auto [ptr, ec] = std::from_chars(spelled.data(), spelled.data() + spelled.size(), v);
  if (ec == std::errc() && ptr == spelled.data() + spelled.size()) value = v;
  return {ec, d->exponent};
}

}  // namespace

DecimalReading ReadDecimal(std::string_view text, const Separators& sep, double& value) {
  return Read(text, sep, value);
}

DecimalReading ReadDecimal(std::string_view text, const Separators& sep, long double& value) {
  return Read(text, sep, value);
}

}  // namespace kv
