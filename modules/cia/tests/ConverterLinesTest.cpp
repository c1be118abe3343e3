// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cia/core/ConverterLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "common/core/Error.h"
#include "modules/cia/tests/UnitLookup.h"

namespace {

using kv::testing::UnitId;

// Tests the path from typed text to finished result lines. The parser is checked alone first, for
// what it reads, what falls back to zero and what overflows. A parameterised table then compares
// sample rows of whole lists against independently built lines, and the last tests cover the lists
// that hold or end in a message. Separators are passed in explicitly, decimal first and group
// second, so nothing here depends on the system's locale.
const kv::Separators kDot{".", ","};
const kv::Separators kComma{",", "."};

TEST(ParseConverterValue, ReadsDecimalNumbersWithTheRegionalSeparator) {
  struct Case {
    const char* text;
    double value;
  };
  // Mantissa and exponent count together, so "0.0001e312" is the valid 1e308. Text that is only
  // partly a number, such as "1.2.3" or "1e", reads as 0 and not as its leading part.
  const Case cases[] = {
      {"1", 1},          {"  12  ", 12},    {"+3", 3},          {"-1.5", -1.5},
      {".5", 0.5},       {"1.", 1},         {"1.5e3", 1500},    {"1.5E-2", 0.015},
      {"2e+2", 200},     {"007", 7},        {"0.0001e312", 1e308},
      {"", 0},           {"abc", 0},        {"1,5", 0},         {"1.2.3", 0},
      {"1e", 0},         {".", 0},          {"-", 0},           {"1 000", 0},
      {"0x10", 0},       {"inf", 0},        {"nan", 0},         {"--1", 0},
      {"+-1", 0},        {"1-", 0},         {"1e1.5", 0},       {"1e-", 0},
      {"e5", 0},
      // Below the smallest double: zero, not a failure.
      {"1e-400", 0},     {"-1e-400", 0},    {"100000e-330", 0}, {"1e-99999999999999999999", 0},
      {"0e99999", 0},    {"4.9e-324", std::numeric_limits<double>::denorm_min()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kv::ParseConverterValue(c.text, kDot), c.value);
  }
  EXPECT_EQ(kv::ParseConverterValue("1,5", kComma), 1.5);
  // With the comma as decimal separator the point is the group separator, and a typed group
  // separator makes the text unreadable: the result is 0, neither 1.5 nor 15.
  EXPECT_EQ(kv::ParseConverterValue("1.5", kComma), 0);
}

TEST(ParseConverterValue, FailsBeyondTheDoubleRange) {
  // The magnitude decides, not the way it is written: "1000e306" is 1e309 and "0.00001e400" is
  // 1e395. The last text has no exponent at all and overflows by its digits alone.
  for (const char* text : {"1e400", "-1e400", "1.8e308", "0.00001e400", "1000e306",
                           "1e99999999999999999999", "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792"}) {
    SCOPED_TRACE(text);
    try {
      const double value = kv::ParseConverterValue(text, kDot);
      // Shows the value that was read if no exception came.
      ADD_FAILURE() << "read " << value;
    } catch (const kv::Error& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
  }
}

// One result line as the converter shows it: number, blank, the name padded to
// 18 characters, and the marker of the selected unit.
std::string Line(const std::string& number, const std::string& name, bool selected) {
  // The name must not exceed 18 characters, because the unsigned subtraction would wrap to a huge
  // padding length.
  return number + " " + name + std::string(18 - name.size(), ' ') + (selected ? " < " : "   ");
}

// One list to build and a sample of its rows. The count covers the whole list, so rows need only
// name the units worth checking, in any order.
struct LinesCase {
  const char* name;
  const char* text;
  const char* selected;
  bool fixedDecimals;
  kv::Separators sep;
  std::size_t count;
  std::vector<std::pair<const char*, const char*>> rows;  // unit, number
};

// GoogleTest finds this by argument lookup and prints the case name on failure instead of the raw
// bytes of the struct.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class BuildConverterLinesTable : public testing::TestWithParam<LinesCase> {};

TEST_P(BuildConverterLinesTable, RendersOneLinePerUnitOfTheFamily) {
  const LinesCase& c = GetParam();
  const auto lines = kv::BuildConverterLines(c.text, UnitId(c.selected), c.fixedDecimals, c.sep);
  // Has to be fatal, since the rows below index into the list.
  ASSERT_EQ(lines.size(), c.count);
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  const auto units = catalogue.UnitsOf(catalogue.FamilyOf(UnitId(c.selected)));
  for (const auto& [unit, number] : c.rows) {
    SCOPED_TRACE(unit);
    // Lines follow the catalogue order, so a unit's position in its family is also its line
    // number. A row must name a unit of the selected family; otherwise the search ends one past
    // the last line.
    const auto at = std::find(units.begin(), units.end(), UnitId(unit)) - units.begin();
    // Converted to std::string because comparing two char pointers would compare addresses, not
    // text.
    EXPECT_EQ(lines[static_cast<std::size_t>(at)], Line(number, unit, std::string(unit) == c.selected));
  }
}

// Expected numbers follow from the factors: a mile is 1609.344 / 1852 = 0.868976241900648 nautical
// miles, shown as 0.87 with fixed decimals, and 1.5 hours are 90 minutes or 0.0625 days. A
// kilometer is 1E-6 gigameters in general form but 0.00 when fixed. The closing function makes the
// case names part of the test names, so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildConverterLinesTable,
    testing::Values(
        LinesCase{"MilesFixed", "1", "Miles", true, kDot, 31,
                  {{"Meters", "1,609.34"}, {"Kilometers", "1.61"}, {"Feet", "5,280.00"},
                   {"Inches", "63,360.00"}, {"Miles", "1.00"}, {"NauticalMiles", "0.87"},
                   {"Micromicrons", "1,609,344,000,000,000.00"}, {"Points", "4,579,027.25"}}},
        LinesCase{"MilesGeneral", "1", "Miles", false, kDot, 31,
                  {{"Meters", "1609.344"}, {"Kilometers", "1.609344"}, {"Feet", "5280"},
                   {"Inches", "63360"}, {"Miles", "1"}, {"NauticalMiles", "0.868976241900648"}}},
        LinesCase{"KilometersGeneral", "1", "Kilometers", false, kDot, 31,
                  {{"Megameters", "0.001"}, {"Gigameters", "1E-6"}, {"Kilometers", "1"}}},
        LinesCase{"KilometersFixed", "1", "Kilometers", true, kDot, 31,
                  {{"Megameters", "0.00"}, {"Gigameters", "0.00"}, {"Meters", "1,000.00"}}},
        LinesCase{"EmptyTextListsZeros", "", "SquareMillimeters", true, kDot, 16,
                  {{"SquareMillimeters", "0.00"}, {"SquareRods", "0.00"}, {"Acres", "0.00"}}},
        LinesCase{"NotANumberListsZeros", "1,5", "Hours", false, kDot, 12,
                  {{"Hours", "0"}, {"MilliSeconds", "0"}}},
        LinesCase{"RegionalComma", "1,5", "Hours", false, kComma, 12,
                  {{"Hours", "1,5"}, {"Minutes", "90"}, {"Days", "0,0625"}}},
        LinesCase{"RegionalCommaFixed", "2500", "Kilograms", true, kComma, 17,
                  {{"Kilograms", "2.500,00"}, {"MetricTons", "2,50"}}},
        LinesCase{"NegativeTemperature", "-40", "Celsius", false, kDot, 5,
                  {{"Fahrenheit", "-40"}, {"Kelvin", "233.15"}, {"Reaumur", "-32"}}},
        LinesCase{"Exponent", "1.5e3", "Liters", false, kDot, 48,
                  {{"CubicMeters", "1.5"}, {"Liters", "1500"}}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

// Identifier 0 belongs to no family, and each of these texts parses without overflow, so the
// selection alone decides the result.
TEST(BuildConverterLines, WithoutAUnitGivesNoBaseType) {
  for (const char* text : {"", "12", "abc"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(kv::BuildConverterLines(text, 0, true, kDot), std::vector<std::string>{"No base type"});
  }
}

TEST(BuildConverterLines, StopsAtTheFirstOverflow) {
  // The typed value itself: no line at all.
  EXPECT_EQ(kv::BuildConverterLines("1e400", UnitId("Meters"), true, kDot),
            std::vector<std::string>{"Cannot parse value"});
  // Celsius and Kelvin fit, Fahrenheit does not.
  const std::vector<std::string> kelvin = {
      Line("1E308", "Celsius", false), Line("1E308", "Kelvin", true), "Cannot parse value"};
  // Passing through Celsius, 1e308 barely changes; times 9 / 5 it is 1.8e308, just above the
  // largest double. Rankine and Reaumur come later in the family and are not tried.
  EXPECT_EQ(kv::BuildConverterLines("1e308", UnitId("Kelvin"), false, kDot), kelvin);
  // The very first conversion overflows.
  EXPECT_EQ(kv::BuildConverterLines("1e300", UnitId("Parsecs"), false, kDot),
            std::vector<std::string>{"Cannot parse value"});
}

}  // namespace
