// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cia/core/ConverterLines.h"


#include "common/core/DecimalText.h"
#include "common/core/Error.h"
#include "common/core/NumberFormat.h"
#include "common/core/TextHelpers.h"
#include "modules/cia/core/Rates.h"
#include "modules/cia/core/UnitCatalogue.h"

namespace kv {
namespace {

// Turns typed text into the converter's result list. The text is parsed once, the selected unit
// decides the family, and the catalogue converts the value to each unit of that family for
// formatting into one line. An overflow from either parsing or converting arrives as an Error and
// ends the list with a message line.
constexpr int kNameWidth = 18;

std::string Line(double result, const std::string& name, bool marked, bool fixedDecimals,
                 const Separators& sep) {
  std::string line = ConverterNumber(result, fixedDecimals, sep);
  line += ' ';
  line += PadString(name, " ", kNameWidth, false);
  line += marked ? " < " : "   ";
  return line;
}

}  // namespace

double ParseConverterValue(std::string_view text, const Separators& sep) {
  double value = 0;
  const DecimalReading reading = ReadDecimal(text, sep, value);
  // Out of range covers both ends, and only the exponent tells them apart: "1e400" throws,
  // "1e-400" goes on to return zero.
  if (reading.error == std::errc::result_out_of_range && reading.exponent > 0)
    throw Error("Floating point overflow");
  return value;
}

std::string ConverterNumber(double value, bool fixedDecimals, const Separators& sep) {
  return fixedDecimals ? FormatFixedDecimals(value, sep) : FormatGeneral(value, sep);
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
    for (const std::uint16_t unit : catalogue.UnitsOf(family))
      lines.push_back(Line(catalogue.Convert(value, selected, unit), catalogue.UnitName(unit),
                           unit == selected, fixedDecimals, sep));
  } catch (const Error&) {
    lines.push_back("Cannot parse value");
  }
  return lines;
}

std::vector<std::string> BuildRateLines(std::string_view text, RateUnit typed, bool fixedDecimals,
                                        const Separators& sep) {
  std::vector<std::string> lines;
  try {
    const double value = ParseConverterValue(text, sep);
    if (!RateOf(typed)) return {"No base type"};
    for (const RateUnit& row : RateRows(typed))
      lines.push_back(
          Line(ConvertRate(value, typed, row), RateUnitName(row), row == typed, fixedDecimals, sep));
  } catch (const Error&) {
    lines.push_back("Cannot parse value");
  }
  return lines;
}

}  // namespace kv
