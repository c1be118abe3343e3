// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PrintSize.h"

#include <algorithm>

#include "modules/pqr/core/Rounding.h"

namespace kv {
namespace {

constexpr std::int64_t kMicrometresPerHundredthInch = 254;
constexpr std::int64_t kMicrometresPerTenthCentimetre = 1000;
constexpr std::int64_t kMicrometresPerInch = 25400;
constexpr std::int64_t kMicrometresPerCentimetre = 10000;

// What one step of a document length measures.
std::int64_t LengthStep(bool inches) {
  return inches ? kMicrometresPerHundredthInch : kMicrometresPerTenthCentimetre;
}
// The length a resolution counts its pixels over.
std::int64_t ResolutionLength(bool perInch) { return perInch ? kMicrometresPerInch : kMicrometresPerCentimetre; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool AllDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), IsDigit); }

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// pixels = length / resolution length x resolution
std::int64_t PixelsOf(std::int64_t document, std::int64_t resolution, PrintUnits units) {
  return RoundedQuotient(document * LengthStep(units.docInches) * resolution, ResolutionLength(units.perInch));
}

std::int64_t DocumentOf(std::int64_t pixels, std::int64_t resolution, PrintUnits units) {
  return DocumentOfLength(LengthOfPixels(pixels, resolution, units.perInch), units.docInches);
}

std::int64_t ResolutionOf(std::int64_t pixels, std::int64_t document, PrintUnits units) {
  return RoundedQuotient(pixels * ResolutionLength(units.perInch), document * LengthStep(units.docInches));
}

// pixels / r measures less than document + 1/2 steps from
// r > 2 x pixels x resolution length / ((2 x document + 1) x step) on; at the
// bound itself an exact half rounds to an even document, which may fit.
std::int64_t LeastResolutionFor(std::int64_t pixels, std::int64_t document, PrintUnits units) {
  const std::int64_t least = 2 * pixels * ResolutionLength(units.perInch) /
                                 ((2 * document + 1) * LengthStep(units.docInches)) +
                             1;
  return least > 1 && DocumentOf(pixels, least - 1, units) <= document ? least - 1 : least;
}

ExactLength LengthOfDocument(std::int64_t document, bool inches) { return {document * LengthStep(inches), 1}; }

ExactLength LengthOfPixels(std::int64_t pixels, std::int64_t resolution, bool perInch) {
  return {pixels * ResolutionLength(perInch), resolution};
}

std::int64_t DocumentOfLength(ExactLength length, bool inches) {
  return RoundedQuotient(length.micrometres, length.divisor * LengthStep(inches));
}

std::int64_t ConvertResolution(std::int64_t resolution, bool toPerInch) {
  return RoundedQuotient(resolution * ResolutionLength(toPerInch), ResolutionLength(!toPerInch));
}

std::int64_t DocumentOfCentimetres(std::int64_t centimetres, bool inches) {
  return RoundedQuotient(centimetres * kMicrometresPerCentimetre, LengthStep(inches));
}

std::int64_t ResolutionOfPerInch(std::int64_t perInch, bool toPerInch) {
  return RoundedQuotient(perInch * ResolutionLength(toPerInch), kMicrometresPerInch);
}

std::string DocumentText(int document, bool inches, const Separators& sep) {
  const int decimals = inches ? 2 : 1;
  const int scale = inches ? 100 : 10;
  std::string fraction = std::to_string(document % scale);
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  return std::to_string(document / scale) + sep.decimal + fraction;
}

std::optional<int> ParseDocumentText(std::string_view text, bool inches, std::string_view decimal) {
  text = Trimmed(text);
  std::string_view whole = text;
  std::string_view fraction;
  if (const std::size_t mark = decimal.empty() ? std::string_view::npos : text.find(decimal);
      mark != std::string_view::npos) {
    whole = text.substr(0, mark);
    fraction = text.substr(mark + decimal.size());
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;

  // Far above every range, yet clear of the int's end.
  constexpr int kFar = 1'000'000'000;
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.size() > 7) return kFar;

  const std::size_t decimals = inches ? 2 : 1;
  std::int64_t steps = 0;
  for (const char c : whole) steps = steps * 10 + (c - '0');
  for (std::size_t i = 0; i < decimals; ++i) steps = steps * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  // The digits past the last step decide the rounding: more than half up,
  // an exact half to the even step.
  const std::string_view rest = fraction.size() > decimals ? fraction.substr(decimals) : std::string_view();
  if (!rest.empty()) {
    const bool aboveHalf = rest[0] > '5' ||
                           (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
    const bool half = rest[0] == '5' && !aboveHalf;
    if (aboveHalf || (half && steps % 2 != 0)) ++steps;
  }
  return static_cast<int>(steps);
}

}  // namespace kv
