// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cia/core/Rates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/core/Error.h"
#include "modules/cia/core/ConverterLines.h"
#include "modules/cia/tests/GnuUnits.h"
#include "modules/cia/tests/UnitLookup.h"

namespace {

using kv::testing::UnitId;

const kv::Separators kDot{".", ","};
const kv::Separators kComma{",", "."};

const char* const kTimeUnits[] = {"MilliSeconds", "Seconds", "Minutes", "Hours",     "Days",      "Weeks",
                                  "Fortnights",   "Months",  "Years",   "Decades",   "Centuries", "Millennia"};

kv::RateUnit Rate(const char* unit, const char* per) { return {UnitId(unit), UnitId(per)}; }

std::vector<std::string> Names(const std::vector<kv::RateUnit>& rows) {
  std::vector<std::string> names;
  for (const kv::RateUnit& row : rows) names.push_back(kv::RateUnitName(row));
  return names;
}

// `unit` per each time unit, in the catalogue's order.
std::vector<std::string> PerEveryTimeUnit(const std::string& unit) {
  std::vector<std::string> names;
  for (const char* per : kTimeUnits) names.push_back(unit + "/" + per);
  return names;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Rates, AreFlowAndVelocityOfVolumeAndDistance) {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  ASSERT_EQ(kv::kRates.size(), 2u);
  EXPECT_EQ(kv::RateName(kv::Rate::Flow), "Flow");
  EXPECT_EQ(kv::RateName(kv::Rate::Velocity), "Velocity");
  EXPECT_EQ(catalogue.FamilyName(kv::RateFamily(kv::Rate::Flow)), "Volume");
  EXPECT_EQ(catalogue.FamilyName(kv::RateFamily(kv::Rate::Velocity)), "Distance");
  EXPECT_EQ(catalogue.UnitName(kv::RateStartUnit(kv::Rate::Flow)), "CubicMeters");
  EXPECT_EQ(catalogue.UnitName(kv::RateStartUnit(kv::Rate::Velocity)), "Meters");
}

TEST(Rates, OnlyAVolumeOrDistanceUnitPerATimeUnitIsARate) {
  EXPECT_EQ(kv::RateOf(Rate("Meters", "Hours")), kv::Rate::Velocity);
  EXPECT_EQ(kv::RateOf(Rate("Points", "MilliSeconds")), kv::Rate::Velocity);
  EXPECT_EQ(kv::RateOf(Rate("Liters", "Millennia")), kv::Rate::Flow);
  EXPECT_EQ(kv::RateOf(Rate("UKBushels", "Seconds")), kv::Rate::Flow);
  const kv::RateUnit none[] = {Rate("Celsius", "Hours"), Rate("SquareMeters", "Seconds"), Rate("Grams", "Days"),
                               Rate("Hours", "Hours"),   Rate("Meters", "Meters"),        Rate("Seconds", "Liters"),
                               {UnitId("Meters"), 0},    {0, UnitId("Hours")},            {}};
  for (const kv::RateUnit& unit : none) {
    SCOPED_TRACE(kv::RateUnitName(unit));
    EXPECT_FALSE(kv::RateOf(unit));
    EXPECT_TRUE(kv::RateRows(unit).empty());
    EXPECT_EQ(kv::BuildRateLines("1", unit, true, kDot), std::vector<std::string>{"No base type"});
  }
}

TEST(RateRows, TheUsualUnitsThenTheTypedUnitPerEveryTimeUnit) {
  const std::vector<std::string> usualVelocity = {"Meters/Seconds", "Kilometers/Hours", "Miles/Hours",
                                                  "NauticalMiles/Hours", "Feet/Seconds"};
  const std::vector<std::string> usualFlow = {
      "CubicMeters/Seconds",  "CubicMeters/Hours", "Liters/Seconds",   "Liters/Minutes",
      "FluidGallons/Minutes", "UKGallons/Minutes", "CubicFeet/Seconds", "CubicFeet/Minutes"};
  const auto without = [](std::vector<std::string> names, const std::string& unit) {
    std::erase_if(names, [&](const std::string& name) { return name.rfind(unit + "/", 0) == 0; });
    return names;
  };
  const struct {
    const char* unit;
    const char* per;
    std::vector<std::string> expected;
  } cases[] = {
      {"Furlongs", "Fortnights", Joined(usualVelocity, PerEveryTimeUnit("Furlongs"))},
      {"Kilometers", "Hours", Joined(without(usualVelocity, "Kilometers"), PerEveryTimeUnit("Kilometers"))},
      {"Meters", "MilliSeconds", Joined(without(usualVelocity, "Meters"), PerEveryTimeUnit("Meters"))},
      {"Liters", "Days", Joined(without(usualFlow, "Liters"), PerEveryTimeUnit("Liters"))},
      {"CubicMeters", "Hours", Joined(without(usualFlow, "CubicMeters"), PerEveryTimeUnit("CubicMeters"))},
      {"UKBushels", "Years", Joined(usualFlow, PerEveryTimeUnit("UKBushels"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + "/" + c.per);
    EXPECT_EQ(Names(kv::RateRows(Rate(c.unit, c.per))), c.expected);
  }
}

TEST(ConvertRate, TakesBothTheUnitAndTheTimeUnitAcross) {
  const struct {
    double value;
    kv::RateUnit from, to;
    double expected;
  } cases[] = {
      {36, Rate("Kilometers", "Hours"), Rate("Meters", "Seconds"), 10},
      {1, Rate("Miles", "Hours"), Rate("Meters", "Seconds"), 0.44704},
      {1, Rate("NauticalMiles", "Hours"), Rate("Kilometers", "Hours"), 1.852},
      {1, Rate("Feet", "Seconds"), Rate("Feet", "Minutes"), 60},
      {-2, Rate("Meters", "Days"), Rate("Meters", "Hours"), -2.0 / 24},
      {1, Rate("FluidGallons", "Minutes"), Rate("Liters", "Minutes"), 3.785411784},
      {1, Rate("CubicMeters", "Hours"), Rate("Liters", "Seconds"), 1.0 / 3.6},
      {1, Rate("Liters", "Years"), Rate("Liters", "Months"), 1.0 / 12},
      {0, Rate("Parsecs", "MilliSeconds"), Rate("Micromicrons", "Millennia"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kv::RateUnitName(c.from) + " in " + kv::RateUnitName(c.to));
    EXPECT_NEAR(kv::ConvertRate(c.value, c.from, c.to), c.expected, std::abs(c.expected) * 1e-15);
  }
}

TEST(ConvertRate, RefusesOtherUnitsAndResultsBeyondTheDoubleRange) {
  const auto message = [](double value, kv::RateUnit from, kv::RateUnit to) -> std::string {
    try {
      return "converted to " + std::to_string(kv::ConvertRate(value, from, to));
    } catch (const kv::Error& e) {
      return e.what();
    }
  };
  EXPECT_EQ(message(1, Rate("Meters", "Seconds"), Rate("Liters", "Seconds")),
            "Incompatible conversion types [Meters/Seconds, Liters/Seconds]");
  EXPECT_EQ(message(1, Rate("Meters", "Seconds"), Rate("Meters", "Meters")),
            "Incompatible conversion types [Meters/Seconds, Meters/Meters]");
  EXPECT_EQ(message(1, Rate("Celsius", "Seconds"), Rate("Kelvin", "Seconds")),
            "Incompatible conversion types [Celsius/Seconds, Kelvin/Seconds]");
  EXPECT_EQ(message(1e300, Rate("Parsecs", "MilliSeconds"), Rate("Micromicrons", "Millennia")),
            "Floating point overflow");
  EXPECT_EQ(message(-1e300, Rate("Parsecs", "MilliSeconds"), Rate("Micromicrons", "Millennia")),
            "Floating point overflow");
  // The result fits although the value in Micromicrons per Millennia would not:
  // 10^290 x 30856802484953068 x 10^12 / (365250 x 86400000), worked out exactly.
  EXPECT_NEAR(kv::ConvertRate(1e290, Rate("Parsecs", "Millennia"), Rate("Micromicrons", "MilliSeconds")),
              9.777930668033395e304, 9.777930668033395e304 * 1e-15);
}

// A result line: the number, a blank, the name padded to 18 characters (a
// longer one whole) and the marker of the typed unit.
std::string Line(const std::string& number, const std::string& name, bool typed = false) {
  return number + " " + name + std::string(name.size() < 18 ? 18 - name.size() : 0, ' ') + (typed ? " < " : "   ");
}

TEST(BuildRateLines, NamesEachLineAndMarksTheTypedUnit) {
  const std::vector<std::string> lines = kv::BuildRateLines("100", Rate("Kilometers", "Hours"), true, kDot);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], Line("27.78", "Meters/Seconds"));
  EXPECT_EQ(lines[1], Line("62.14", "Miles/Hours"));
  EXPECT_EQ(lines[2], Line("54.00", "NauticalMiles/Hours"));
  EXPECT_EQ(lines[2], "54.00 NauticalMiles/Hours   ");
  EXPECT_EQ(lines[3], Line("91.13", "Feet/Seconds"));
  EXPECT_EQ(lines[4], Line("0.00", "Kilometers/MilliSeconds"));
  EXPECT_EQ(lines[7], Line("100.00", "Kilometers/Hours", true));
  EXPECT_EQ(lines[8], Line("2,400.00", "Kilometers/Days"));
  EXPECT_EQ(lines[15], Line("876,600,000.00", "Kilometers/Millennia"));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with(" < "); }), 1);

  const std::vector<std::string> general = kv::BuildRateLines("1,5", Rate("UKGallons", "Minutes"), false, kComma);
  ASSERT_EQ(general.size(), 19u);
  EXPECT_EQ(general[0], Line("0,00011365225", "CubicMeters/Seconds"));
  EXPECT_EQ(general[3], Line("6,819135", "Liters/Minutes"));
  EXPECT_EQ(general[9], Line("1,5", "UKGallons/Minutes", true));
  EXPECT_EQ(general[10], Line("90", "UKGallons/Hours"));
}

TEST(BuildRateLines, ReadsTheTextAsTheOtherFamiliesDo) {
  const kv::RateUnit typed = Rate("Meters", "Seconds");
  for (const char* text : {"", "abc", "1,5", "-"}) {
    SCOPED_TRACE(text);
    const std::vector<std::string> lines = kv::BuildRateLines(text, typed, true, kDot);
    ASSERT_EQ(lines.size(), 16u);
    for (const std::string& line : lines) EXPECT_EQ(line.substr(0, 5), "0.00 ");
  }
  EXPECT_EQ(kv::BuildRateLines("1e400", typed, true, kDot), std::vector<std::string>{"Cannot parse value"});
  EXPECT_EQ(kv::BuildRateLines("1e400", {}, true, kDot), std::vector<std::string>{"Cannot parse value"});
}

TEST(BuildRateLines, StopsAtTheFirstResultBeyondTheDoubleRange) {
  // Meters per Decades is the first beyond it.
  const std::vector<std::string> lines = kv::BuildRateLines("1e297", Rate("Meters", "MilliSeconds"), false, kDot);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[4], Line("1E297", "Meters/MilliSeconds", true));
  EXPECT_EQ(lines[12], Line("3.15576E307", "Meters/Years"));
  EXPECT_EQ(lines[13], "Cannot parse value");
}

// The expression GNU units reads for a catalogue unit, and how far their
// definitions lie apart.
struct GnuUnit {
  const char* expression;
  double tolerance = 1e-12;
};

const std::map<std::string, GnuUnit>& GnuUnitsNames() {
  static const std::map<std::string, GnuUnit> names = {
      {"Micromicrons", {"micromicron"}},
      {"Angstroms", {"angstrom"}},
      {"Millimicrons", {"millimicron"}},
      {"Microns", {"micron"}},
      {"Millimeters", {"mm"}},
      {"Centimeters", {"cm"}},
      {"Decimeters", {"dm"}},
      {"Meters", {"m"}},
      {"Decameters", {"dam"}},
      {"Hectometers", {"hm"}},
      {"Kilometers", {"km"}},
      {"Megameters", {"Mm"}},
      {"Gigameters", {"Gm"}},
      {"Inches", {"inch"}},
      {"Feet", {"ft"}},
      {"Yards", {"yard"}},
      {"Miles", {"mile"}},
      {"NauticalMiles", {"nauticalmile"}},
      // The catalogue keeps the astronomical unit of 149598000000 m, from
      // before it was fixed at 149597870700 m, and the parsec made from it.
      {"AstronomicalUnits", {"au", 1e-6}},
      {"LightYears", {"c tropicalyear"}},
      {"Parsecs", {"parsec", 1e-6}},
      {"Cubits", {"18 inch"}},
      {"Fathoms", {"fathom"}},
      {"Furlongs", {"furlong"}},
      {"Hands", {"hand"}},
      {"Paces", {"pace"}},
      {"Rods", {"rod"}},
      {"Chains", {"chain"}},
      {"Links", {"link"}},
      // The printer's point, to the seven digits the catalogue keeps.
      {"Picas", {"pica", 1e-7}},
      {"Points", {"printerspoint", 1e-7}},
      {"CubicMillimeters", {"mm^3"}},
      {"CubicCentimeters", {"cm^3"}},
      {"CubicDecimeters", {"dm^3"}},
      {"CubicMeters", {"m^3"}},
      {"CubicDecameters", {"dam^3"}},
      {"CubicHectometers", {"hm^3"}},
      {"CubicKilometers", {"km^3"}},
      {"CubicInches", {"inch^3"}},
      {"CubicFeet", {"ft^3"}},
      {"CubicYards", {"yard^3"}},
      {"CubicMiles", {"mile^3"}},
      {"MilliLiters", {"ml"}},
      {"CentiLiters", {"cl"}},
      {"DeciLiters", {"dl"}},
      {"Liters", {"l"}},
      {"DecaLiters", {"dal"}},
      {"HectoLiters", {"hl"}},
      {"KiloLiters", {"kl"}},
      {"AcreFeet", {"acrefoot"}},
      {"AcreInches", {"acre inch"}},
      {"Cords", {"cord"}},
      {"CordFeet", {"cordfoot"}},
      {"Decisteres", {"decistere"}},
      {"Steres", {"stere"}},
      {"Decasteres", {"decastere"}},
      {"FluidGallons", {"usgallon"}},
      {"FluidQuarts", {"usquart"}},
      {"FluidPints", {"uspint"}},
      {"FluidCups", {"uscup"}},
      {"FluidGills", {"usgill"}},
      {"FluidOunces", {"usfloz"}},
      {"FluidTablespoons", {"ustablespoon"}},
      {"FluidTeaspoons", {"usteaspoon"}},
      {"DryGallons", {"drygallon"}},
      {"DryQuarts", {"dryquart"}},
      {"DryPints", {"drypint"}},
      {"DryPecks", {"peck"}},
      {"DryBuckets", {"2 peck"}},
      {"DryBushels", {"bushel"}},
      {"UKGallons", {"brgallon"}},
      {"UKPottle", {"brgallon/2"}},
      {"UKQuarts", {"brquart"}},
      {"UKPints", {"brpint"}},
      {"UKGill", {"brgill"}},
      {"UKOunces", {"brfloz"}},
      {"UKPecks", {"brpeck"}},
      {"UKBuckets", {"4 brgallon"}},
      {"UKBushels", {"brbushel"}},
      {"MilliSeconds", {"ms"}},
      {"Seconds", {"s"}},
      {"Minutes", {"min"}},
      {"Hours", {"hour"}},
      {"Days", {"day"}},
      {"Weeks", {"week"}},
      {"Fortnights", {"fortnight"}},
      // The catalogue's year is the Julian year; its month a twelfth of it.
      {"Months", {"julianyear/12"}},
      {"Years", {"julianyear"}},
      {"Decades", {"10 julianyear"}},
      {"Centuries", {"100 julianyear"}},
      {"Millennia", {"1000 julianyear"}},
  };
  return names;
}

// "Kilometers/Hours" as GNU units reads it, and the tolerance its definitions need.
std::pair<std::string, double> GnuRate(const std::string& name) {
  const std::size_t slash = name.find('/');
  const std::string parts[] = {name.substr(0, slash), name.substr(slash + 1)};
  double tolerance = 0;
  std::string expression;
  for (const std::string& part : parts) {
    const auto found = GnuUnitsNames().find(part);
    if (found == GnuUnitsNames().end()) {
      ADD_FAILURE() << "no GNU units name for " << part;
      return {};
    }
    expression += (expression.empty() ? "(" : "/(") + std::string(found->second.expression) + ")";
    tolerance += found->second.tolerance;
  }
  return {expression, tolerance};
}

// Every line of the list for `text` in `typed`, written with up to 15
// significant digits, against GNU units.
void ExpectEveryLineAsGnuUnits(const std::string& text, kv::RateUnit typed) {
  const std::string typedName = kv::RateUnitName(typed);
  SCOPED_TRACE(text + " " + typedName);
  const auto [have, typedTolerance] = GnuRate(typedName);
  const std::vector<std::string> lines = kv::BuildRateLines(text, typed, false, kDot);
  ASSERT_EQ(lines.size(), kv::RateRows(typed).size());
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const std::string shown = line.substr(0, line.size() - 3);
    const std::size_t blank = shown.find(' ');
    const std::string name = shown.substr(blank + 1, shown.find_last_not_of(' ') - blank);
    const auto [want, tolerance] = GnuRate(name);
    const std::optional<double> expected = kv::testing::GnuUnits(text + " " + have, want);
    ASSERT_TRUE(expected) << "GNU units gave no number for " << text << " " << have << " in " << want;
    const double value = std::stod(shown.substr(0, blank));
    EXPECT_NEAR(value, *expected, std::abs(*expected) * (typedTolerance + tolerance));
  }
}

class RatesAgainstGnuUnits : public testing::Test {
 protected:
  void SetUp() override {
    if (!kv::testing::GnuUnits("1 m", "ft"))
      GTEST_SKIP() << "GNU units is not installed (scripts/install-deps installs the package units)";
  }
};

TEST_F(RatesAgainstGnuUnits, EveryLineOfTypicalValues) {
  const struct {
    const char* text;
    const char* unit;
    const char* per;
  } cases[] = {
      {"1.5", "Kilometers", "Hours"},    {"100", "Miles", "Hours"},          {"1", "NauticalMiles", "Hours"},
      {"-3.25e-2", "Feet", "Seconds"},   {"299792458", "Meters", "Seconds"}, {"42", "Furlongs", "Fortnights"},
      {"2.5", "Centimeters", "Years"},   {"250", "Liters", "Minutes"},       {"1", "FluidGallons", "Minutes"},
      {"7", "UKGallons", "Days"},        {"0.5", "CubicFeet", "Seconds"},    {"1e-6", "CubicKilometers", "Millennia"},
      {"3", "FluidTeaspoons", "MilliSeconds"},
  };
  for (const auto& c : cases) ExpectEveryLineAsGnuUnits(c.text, Rate(c.unit, c.per));
}

// Each unit of Distance and Volume, typed per one of the time units in turn.
TEST_F(RatesAgainstGnuUnits, EveryLineOfEveryUnitTyped) {
  const kv::UnitCatalogue& catalogue = kv::UnitCatalogue::Instance();
  std::size_t turn = 0;
  for (const kv::Rate rate : kv::kRates)
    for (const std::uint16_t unit : catalogue.UnitsOf(kv::RateFamily(rate)))
      ExpectEveryLineAsGnuUnits("1.25", {unit, UnitId(kTimeUnits[turn++ % std::size(kTimeUnits)])});
}

}  // namespace
