// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cia/core/UnitCatalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <latch>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/core/Error.h"
#include "common/core/NumberFormat.h"
#include "modules/cia/tests/UnitLookup.h"

namespace {

using kv::testing::UnitId;

// Checks the unit catalogue from outside: which families and units stand under which numbers, what
// they are called, and what a conversion returns or throws. The tests share the one catalogue
// instance and only read it, so they need no order among themselves. The conversion tests mostly
// name their units; the helpers turn names into identifiers by walking families and units, then
// call the catalogue. Results are compared exactly, to a few units in the last place, or within a
// stated tolerance, depending on the rounding a case allows. Refused conversions must throw
// kv::Error with a fixed text.
const kv::UnitCatalogue& Catalogue() { return kv::UnitCatalogue::Instance(); }

// A misspelt name cannot pass unnoticed: UnitId records a test failure and returns 0, which
// belongs to no family, so the catalogue then refuses the conversion with kv::Error.
double Convert(double value, const char* from, const char* to) {
  return Catalogue().Convert(value, UnitId(from), UnitId(to));
}

// Works on its own copy of the name. The cast to unsigned char is needed because std::tolower is
// undefined for negative values other than EOF, and plain char may be signed.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Each test runs in a process of its own, so here the first use comes from
// many threads at once; a catalogue built per thread or per call would give
// each its own address.
TEST(UnitCatalogue, IsBuiltOnceForEveryThread) {
  constexpr std::size_t kThreads = 8;
  std::array<const kv::UnitCatalogue*, kThreads> seen{};
  std::latch start(kThreads);
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < kThreads; ++i)
      threads.emplace_back([&seen, &start, i] {
        start.arrive_and_wait();
        seen[i] = &kv::UnitCatalogue::Instance();
      });
  }
  for (const kv::UnitCatalogue* catalogue : seen) EXPECT_EQ(catalogue, &Catalogue());
}

// Fixes the numbering as a whole. The unit counts 31 + 16 + 48 + 17 + 5 + 12 add up to 129, so a
// unit added to or dropped from one family shifts the identifiers of the families after it.
TEST(UnitCatalogue, ListsTheSixFamiliesInOrder) {
  struct Case {
    const char* name;
    std::size_t units;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"Distance", 31, "Micromicrons", "Points"},        {"Area", 16, "SquareMillimeters", "SquareRods"},
      {"Volume", 48, "CubicMillimeters", "UKBushels"},   {"Mass", 17, "Nanograms", "Stones"},
      {"Temperature", 5, "Celsius", "Reaumur"},          {"Time", 12, "MilliSeconds", "Millennia"},
  };
  const auto families = Catalogue().Families();
  // Has to be an ASSERT: the loop below indexes cases with the position in families, so a seventh
  // family would read past the end of the table.
  ASSERT_EQ(families, (std::vector<std::uint16_t>{1, 2, 3, 4, 5, 6}));
  // Carried across the families, not reset: Distance takes 1 to 31, so Area must start at 32.
  std::uint16_t nextUnit = 1;
  for (std::size_t i = 0; i < families.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(Catalogue().FamilyName(families[i]), cases[i].name);
    const auto units = Catalogue().UnitsOf(families[i]);
    // Stops the test on a wrong count, which also keeps front() and back() below from being called
    // on an empty list.
    ASSERT_EQ(units.size(), cases[i].units);
    // Unit identifiers run on from family to family without a gap.
    for (const std::uint16_t unit : units) {
      EXPECT_EQ(unit, nextUnit++);
      EXPECT_EQ(Catalogue().FamilyOf(unit), families[i]);
    }
    EXPECT_EQ(Catalogue().UnitName(units.front()), cases[i].first);
    EXPECT_EQ(Catalogue().UnitName(units.back()), cases[i].last);
  }
  // One past the last identifier, as the counter is raised after each comparison: Millennia is
  // 129.
  EXPECT_EQ(nextUnit, 130);
}

// Ties single identifiers to names inside the families. The test above looks only at the first and
// last name of a family, so two units swapped in the middle would get past it.
TEST(UnitCatalogue, KeepsTheListedPositions) {
  struct Case {
    std::uint16_t unit;
    const char* name;
  };
  const Case cases[] = {
      {8, "Meters"},      {18, "NauticalMiles"}, {19, "AstronomicalUnits"}, {35, "SquareMeters"},
      {44, "Centares"},   {51, "CubicMeters"},   {65, "KiloLiters"},        {87, "UKGallons"},
      {88, "UKPottle"},   {91, "UKGill"},        {101, "Grams"},            {108, "Tons"},
      {109, "LongTons"},  {113, "Celsius"},      {114, "Kelvin"},           {117, "Reaumur"},
      {122, "Days"},      {125, "Months"},       {129, "Millennia"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Catalogue().UnitName(c.unit), c.name);
  }
}

// The converter pads names to 18 characters and the family box sorts by name,
// so names must be plain words that differ in more than letter case.
TEST(UnitCatalogue, NamesAreUniqueWordsOfAtMostSeventeenLetters) {
  // Lives outside the loop, so family names are compared across the whole catalogue. Lower-casing
  // before the insert makes names that differ only in case collide, and insert then returns false
  // in second.
  std::set<std::string> familyNames;
  for (const std::uint16_t family : Catalogue().Families()) {
    EXPECT_TRUE(familyNames.insert(Lower(Catalogue().FamilyName(family))).second)
        << Catalogue().FamilyName(family);
    // Starts empty for each family, so unit names are held apart only within their family. UnitId
    // searches across families and returns the first match.
    std::set<std::string> unitNames;
    for (const std::uint16_t unit : Catalogue().UnitsOf(family)) {
      const std::string name = Catalogue().UnitName(unit);
      SCOPED_TRACE(name);
      EXPECT_TRUE(unitNames.insert(Lower(name)).second);
      // Leaves at least one blank when a name is padded to 18 characters.
      EXPECT_LE(name.size(), 17u);
      for (char c : name) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)));
    }
  }
}

TEST(UnitCatalogue, IdentifiersThatNameNothingGiveEmptyAnswers) {
  // 0 lies just below the first family, 7 just above the last, and 65535 is the largest value the
  // identifier type can hold.
  for (const std::uint16_t id : {std::uint16_t{0}, std::uint16_t{7}, std::uint16_t{65535}}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Catalogue().UnitsOf(id).empty());
    EXPECT_EQ(Catalogue().FamilyName(id), "");
  }
  // The same edges for units: 129 is the last one, so 130 is the first that names nothing.
  for (const std::uint16_t id : {std::uint16_t{0}, std::uint16_t{130}, std::uint16_t{65535}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Catalogue().UnitName(id), "");
    // 0 serves as the answer for no family, which works because family numbers start at 1.
    EXPECT_EQ(Catalogue().FamilyOf(id), 0);
  }
}

// One row of the value tables: converting value from one unit to the other should give expected.
// Whether that means equal or nearly equal is up to the test that reads the row.
struct ConversionCase {
  double value;
  const char* from;
  const char* to;
  double expected;
};

// Results that come out as exactly these doubles.
TEST(UnitCatalogue, FindsNamesWithoutRegardToLetterCase) {
  const std::uint16_t time = Catalogue().FamilyNamed("Time");
  const std::uint16_t distance = Catalogue().FamilyNamed("distance");
  EXPECT_EQ(Catalogue().FamilyName(time), "Time");
  EXPECT_EQ(Catalogue().FamilyName(distance), "Distance");
  EXPECT_EQ(Catalogue().FamilyNamed("VOLUME"), Catalogue().FamilyOf(UnitId("Liters")));
  for (const char* none : {"", "Flow", "Velocity", "Times", "Tim"}) EXPECT_EQ(Catalogue().FamilyNamed(none), 0) << none;

  EXPECT_EQ(Catalogue().UnitNamed(distance, "nauticalmiles"), UnitId("NauticalMiles"));
  EXPECT_EQ(Catalogue().UnitNamed(time, "MILLISECONDS"), UnitId("MilliSeconds"));
  EXPECT_EQ(Catalogue().UnitNamed(time, "Millennia"), UnitId("Millennia"));
  // Only within the family named.
  EXPECT_EQ(Catalogue().UnitNamed(time, "Meters"), 0);
  EXPECT_EQ(Catalogue().UnitNamed(0, "Meters"), 0);
  EXPECT_EQ(Catalogue().UnitNamed(distance, ""), 0);
  EXPECT_EQ(Catalogue().UnitNamed(distance, "Meter"), 0);
}

// Results that come out as exactly these doubles.
TEST(UnitCatalogueConvert, GivesExactResults) {
  const ConversionCase cases[] = {
      {1, "Miles", "Kilometers", 1.609344},     {1, "Pounds", "Ounces", 16},
      {1, "Pounds", "Grams", 453.59237},        {1, "Years", "Days", 365.25},
      {1, "Years", "Months", 12},               {1, "Fortnights", "Weeks", 2},
      {1, "Days", "Seconds", 86400},            {1, "Acres", "SquareMeters", 4046.8564224},
      {1, "Hectares", "Ares", 100},             {1, "SquareMeters", "Centares", 1},
      {1, "KiloLiters", "CubicMeters", 1},      {1, "KiloLiters", "Steres", 1},
      {1, "Kilometers", "Meters", 1000},        {1, "SquareKilometers", "SquareMeters", 1e6},
      {1, "CubicFeet", "CubicMeters", 0.028316846592},
      {1, "Kilograms", "Grams", 1000},          {1, "Hours", "Days", 1.0 / 24},
      {1, "Centuries", "Years", 100},           {1, "Millennia", "Decades", 100},
      {2.5, "Weeks", "Days", 17.5},             {-3, "Meters", "Meters", -3},
      {0, "Parsecs", "Points", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    // Compares with ==, without tolerance. A change in the factors or in the order of multiplying
    // and dividing can move a result by one bit and fail here, although the value would still
    // print the same.
    EXPECT_EQ(Convert(c.value, c.from, c.to), c.expected);
  }
}

// Relations known apart from the catalogue's factors, met to within a few
// units in the last place.
TEST(UnitCatalogueConvert, AgreesWithKnownRelations) {
  // In the CubicMiles row the leading 1760.0 makes the product a double. 1760 cubed is
  // 5,451,776,000, which does not fit a 32-bit int.
  const ConversionCase cases[] = {
      {1, "Inches", "Centimeters", 2.54},       {1, "Yards", "Feet", 3},
      {1, "Chains", "Yards", 22},               {1, "Furlongs", "Chains", 10},
      {1, "Miles", "Furlongs", 8},              {1, "Rods", "Feet", 16.5},
      {1, "Fathoms", "Feet", 6},                {1, "Hands", "Inches", 4},
      {1, "Cubits", "Inches", 18},              {1, "Links", "Chains", 0.01},
      {1, "Picas", "Points", 12},               {1, "Angstroms", "Microns", 1e-4},
      {1, "NauticalMiles", "Meters", 1852},     {1, "Gigameters", "Millimicrons", 1e18},
      {1, "SquareFeet", "SquareInches", 144},   {1, "SquareMiles", "Acres", 640},
      {1, "Acres", "SquareFeet", 43560},        {1, "SquareRods", "SquareFeet", 272.25},
      {1, "SquareYards", "SquareFeet", 9},      {1, "Ares", "SquareDecameters", 1},
      {1, "FluidGallons", "CubicInches", 231},  {1, "FluidGallons", "FluidOunces", 128},
      {1, "FluidCups", "FluidTablespoons", 16}, {1, "FluidTablespoons", "FluidTeaspoons", 3},
      {1, "FluidGills", "FluidOunces", 4},      {1, "DryBushels", "DryPecks", 4},
      {1, "DryPecks", "DryGallons", 2},         {1, "DryQuarts", "DryPints", 2},
      {1, "Cords", "CubicFeet", 128},           {1, "CordFeet", "CubicFeet", 16},
      {1, "AcreFeet", "CubicFeet", 43560},      {1, "AcreFeet", "AcreInches", 12},
      {1, "CubicYards", "CubicFeet", 27},       {1, "CubicMiles", "CubicYards", 1760.0 * 1760 * 1760},
      {1, "Liters", "CubicDecimeters", 1},      {1, "UKGallons", "UKPints", 8},
      {1, "UKGallons", "UKOunces", 160},        {1, "UKPints", "UKGill", 4},
      {1, "UKBushels", "UKPecks", 4},           {1, "UKBuckets", "UKGallons", 4},
      {1, "UKPottle", "UKQuarts", 2},           {1, "Decasteres", "Decisteres", 100},
      {1, "Stones", "Pounds", 14},              {1, "LongTons", "Pounds", 2240},
      {1, "Tons", "Pounds", 2000},              {1, "Ounces", "Drams", 16},
      {1, "Pounds", "Grains", 7000},
      {1, "MetricTons", "Nanograms", 1e15},     {1, "Hectograms", "Centigrams", 1e4},
      {1, "Minutes", "MilliSeconds", 60000},    {1, "Decades", "Months", 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    // EXPECT_DOUBLE_EQ accepts a distance of up to 4 units in the last place.
    EXPECT_DOUBLE_EQ(Convert(c.value, c.from, c.to), c.expected);
  }
  // The astronomical factors are rounded and of older definitions, so these
  // hold only roughly.
  EXPECT_NEAR(Convert(1, "Parsecs", "AstronomicalUnits"), 206264.806, 0.5);
  EXPECT_NEAR(Convert(1, "Parsecs", "LightYears"), 3.2616, 1e-4);
}

// Each step is rounded to double, so some results miss the decimal value by
// the last bit yet read as it at fifteen significant digits.
TEST(UnitCatalogueConvert, RoundsEachStepToDouble) {
  // Decimal and thousands separators are given explicitly, so the expected texts can be written
  // with a point.
  const kv::Separators dot{".", ","};
  const double gallon = Convert(1, "UKGallons", "Liters");
  // The neighbouring double just below 4.54609. The test demands this very value, so a result that
  // hit 4.54609 itself would fail as well.
  EXPECT_EQ(gallon, std::nextafter(4.54609, 0.0));
  EXPECT_EQ(kv::FormatGeneral(gallon, dot), "4.54609");
  const double foot = Convert(1, "Feet", "Inches");
  // The next double above 12, about 1.8e-15 larger. Formatting to fifteen digits drops that
  // difference and yields 12.
  EXPECT_EQ(foot, std::nextafter(12.0, 13.0));
  EXPECT_EQ(kv::FormatGeneral(foot, dot), "12");
}

TEST(UnitCatalogueConvert, ConvertsTemperatures) {
  const ConversionCase cases[] = {
      {0, "Celsius", "Kelvin", 273.15},        {0, "Celsius", "Fahrenheit", 32},
      {0, "Celsius", "Rankine", 491.67},       {0, "Celsius", "Reaumur", 0},
      {100, "Celsius", "Kelvin", 373.15},      {100, "Celsius", "Fahrenheit", 212},
      {100, "Celsius", "Rankine", 671.67},     {100, "Celsius", "Reaumur", 80},
      {-40, "Celsius", "Fahrenheit", -40},     {-40, "Fahrenheit", "Celsius", -40},
      {212, "Fahrenheit", "Celsius", 100},     {80, "Reaumur", "Celsius", 100},
      {0, "Kelvin", "Celsius", -273.15},       {0, "Kelvin", "Fahrenheit", -459.67},
      {0, "Kelvin", "Rankine", 0},             {32, "Fahrenheit", "Kelvin", 273.15},
      {671.67, "Rankine", "Fahrenheit", 212},  {-32, "Reaumur", "Fahrenheit", -40},
      {98.6, "Fahrenheit", "Celsius", 37},     {37, "Celsius", "Reaumur", 29.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + c.from + " -> " + c.to);
    const double result = Convert(c.value, c.from, c.to);
    // Near zero a tolerance in units of the last place is worthless: 4 such units from 0 are about
    // 2e-323, while adding and subtracting offsets like 273.15 can leave a remainder near 1e-14.
    // Zero results therefore get an absolute bound.
    if (c.expected == 0)
      EXPECT_NEAR(result, 0, 1e-13);
    else
      EXPECT_DOUBLE_EQ(result, c.expected);
  }
}

// Catches a to-base and from-base pair that do not undo each other.
TEST(UnitCatalogueConvert, EveryUnitRoundTripsThroughEveryOther) {
  for (const std::uint16_t family : Catalogue().Families()) {
    const auto units = Catalogue().UnitsOf(family);
    for (const std::uint16_t a : units) {
      // Runs over the full list again, so a pair is tried in both directions and a unit is also
      // converted to itself.
      for (const std::uint16_t b : units) {
        const double there = Catalogue().Convert(37.5, a, b);
        const double back = Catalogue().Convert(there, b, a);
        // The bound is relative to the start value: 37.5 x 1e-13 is 3.75e-12, wide enough for the
        // rounding of two conversions but far too narrow for a wrong factor or offset.
        EXPECT_NEAR(back, 37.5, 37.5 * 1e-13) << Catalogue().UnitName(a) << " <-> " << Catalogue().UnitName(b);
      }
    }
  }
}

TEST(UnitCatalogueConvert, RefusesUnitsOfDifferentFamiliesByName) {
  struct Case {
    std::uint16_t from;
    std::uint16_t to;
    const char* message;
  };
  // The last row matters most: both identifiers are 0 and so share the family number 0. A check
  // that merely compared the two families would let them through.
  const Case cases[] = {
      {UnitId("Meters"), UnitId("Grams"), "Incompatible conversion types [Meters, Grams]"},
      {UnitId("Celsius"), UnitId("Days"), "Incompatible conversion types [Celsius, Days]"},
      {UnitId("Liters"), UnitId("Acres"), "Incompatible conversion types [Liters, Acres]"},
      // A unit that does not exist belongs to no family; it has no name.
      {0, UnitId("Meters"), "Incompatible conversion types [, Meters]"},
      {UnitId("Meters"), 130, "Incompatible conversion types [Meters, ]"},
      {0, 0, "Incompatible conversion types [, ]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      Catalogue().Convert(1, c.from, c.to);
      // Reached only when Convert did not throw. Without it, a conversion that wrongly succeeds
      // would pass the test.
      ADD_FAILURE() << "converted";
    } catch (const kv::Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// An infinity or NaN must never reach the caller, whether it comes in as the value or arises on
// the way. Some rows have a result that would fit: -1e308 Celsius is -8e307 Reaumur, yet the way
// through Fahrenheit gives -1.8e308, beyond the largest double of about 1.797e308.
TEST(UnitCatalogueConvert, FailsOnOverflowInsteadOfReturningInfinity) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {1e300, "Parsecs", "Micromicrons"},  // the second step
      {-1e300, "Parsecs", "Micromicrons"},
      {kMax, "Kilometers", "Meters"},  // the first step
      {kMax, "Meters", "Millimeters"},
      {1e308, "Kelvin", "Fahrenheit"},
      {1e308, "Celsius", "Rankine"},
      {-1e308, "Celsius", "Reaumur"},
      {8e307, "Reaumur", "Celsius"},  // passes 1.8e308 Fahrenheit on the way
      {kInf, "Meters", "Meters"},  // the value itself
      {-kInf, "Days", "Years"},
      {std::nan(""), "Grams", "Pounds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + c.from + " -> " + c.to);
    try {
      const double result = Convert(c.value, c.from, c.to);
      ADD_FAILURE() << "returned " << result;
    } catch (const kv::Error& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
  }
}

TEST(UnitCatalogueConvert, OnlyTheStepResultsMustFitTheDoubleRange) {
  // 9e307 x 9 is no double, yet 9e307 Celsius is 1.62e308 Fahrenheit.
  EXPECT_DOUBLE_EQ(Convert(9e307, "Celsius", "Fahrenheit"), 1.62e308);
  // Here the division has to take effect before the multiplication by 5 can overflow: 1.62e308 x 5
  // is 8.1e308, but 5/9 of 1.62e308 is 9e307.
  EXPECT_DOUBLE_EQ(Convert(1.62e308, "Fahrenheit", "Celsius"), 9e307);
  // Only an offset apart, and 273.15 is far too small to change a double of this size, so the
  // number comes back as it was. A detour through Fahrenheit would overflow at 1.8e308.
  EXPECT_DOUBLE_EQ(Convert(1e308, "Kelvin", "Celsius"), 1e308);
}

// Underflow, unlike overflow, is no error: the result loses digits or becomes 0, and nothing is
// thrown.
TEST(UnitCatalogueConvert, ResultsBelowTheDoubleRangeComeBackAsZeroOrDenormal) {
  const double denormal = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(Convert(denormal, "Meters", "Kilometers"), 0);
  // A negative zero passes too, since -0.0 == 0.
  EXPECT_EQ(Convert(-denormal, "Meters", "Kilometers"), 0);
  // A micromicron is 1e-12 m and a parsec about 3.09e16 m, so the result is near 3.2e-319: below
  // the smallest normal double, about 2.2e-308, but still above the smallest denormal.
  const double tiny = Convert(1e-290, "Micromicrons", "Parsecs");
  EXPECT_GT(tiny, 0);
  EXPECT_LT(tiny, std::numeric_limits<double>::min());
}

}  // namespace
