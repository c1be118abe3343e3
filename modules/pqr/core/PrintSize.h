// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/core/Separators.h"

namespace kv {

// The units of the calculator's print size. A document length counts
// hundredths of an inch or tenths of a centimetre, so that four digits cover
// 0.01 to 99.99 in and 0.1 to 999.9 cm; a resolution counts pixels per inch
// or per centimetre. Both are whole micrometres (254 and 1,000 per length
// step, 25,400 and 10,000 per resolution length), so every result below is
// one exact quotient of whole numbers, rounded once.
struct PrintUnits {
  bool docInches = true;
  bool perInch = true;
};

// Each result is the nearest whole number (an exact half to the even one),
// not yet limited to any range; every argument is at least 1.
std::int64_t PixelsOf(std::int64_t document, std::int64_t resolution, PrintUnits units);
std::int64_t DocumentOf(std::int64_t pixels, std::int64_t resolution, PrintUnits units);
std::int64_t ResolutionOf(std::int64_t pixels, std::int64_t document, PrintUnits units);
// The least resolution at which the pixels measure at most `document`
// length steps, as DocumentOf rounds them.
std::int64_t LeastResolutionFor(std::int64_t pixels, std::int64_t document, PrintUnits units);

// A length in micrometres as an exact fraction, so that a length computed
// from pixels, or entered in one unit, converts to the other unit and back
// without the rounding of either unit's steps.
struct ExactLength {
  std::int64_t micrometres = 0;
  std::int64_t divisor = 1;
};
ExactLength LengthOfDocument(std::int64_t document, bool inches);
ExactLength LengthOfPixels(std::int64_t pixels, std::int64_t resolution, bool perInch);
// The length in steps of the unit, rounded as the results above.
std::int64_t DocumentOfLength(ExactLength length, bool inches);

// A resolution in the other unit: 300 per inch are 118 per centimetre.
std::int64_t ConvertResolution(std::int64_t resolution, bool toPerInch);
// A length given in centimetres, or a resolution given per inch, in the unit in force.
std::int64_t DocumentOfCentimetres(std::int64_t centimetres, bool inches);
std::int64_t ResolutionOfPerInch(std::int64_t perInch, bool toPerInch);

// A document length as the field shows it, with the regional decimal
// separator: 1333 hundredths of an inch "13.33", 339 tenths of a cm "33.9".
std::string DocumentText(int document, bool inches, const Separators& sep);
// Typed text back in length steps, rounded like the results above: "13.335"
// in inches is 1334, "7" in centimetres 70. Blanks around the number are
// allowed; anything else that is not digits with at most one decimal
// separator (half typed, an exponent, a sign) gives none. Values too large
// for any field come back as one far above the range.
std::optional<int> ParseDocumentText(std::string_view text, bool inches, std::string_view decimal);

}  // namespace kv
