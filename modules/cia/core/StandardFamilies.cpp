// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cia/core/StandardFamilies.h"

#include <array>

namespace kv {
namespace {

// Each function's result is a double, but the arithmetic inside runs wider so
// that only a result, never an intermediate, can leave the double range:
// 9e307 Celsius is 1.62e308 Fahrenheit although 9e307 x 9 is no double.
double FahrenheitToCelsius(double x) { return static_cast<double>((x - 32.0L) * 5 / 9); }
// The cast has to apply to x itself; widening the finished product would come after the overflow.
// 100 runs through 900 and 180 to 212.
double CelsiusToFahrenheit(double x) { return static_cast<double>(static_cast<long double>(x) * 9 / 5 + 32); }

// The two scales differ by an offset alone, so plain double arithmetic is enough: near 1e308 the
// 273.15 disappears in rounding and the result stays finite.
double KelvinToCelsius(double x) { return x - 273.15; }
double CelsiusToKelvin(double x) { return x + 273.15; }

// Rankine has Fahrenheit's degree size with the zero moved, so the offset comes off first and the
// Fahrenheit formula does the rest: 491.67 becomes 32 Fahrenheit and then 0 Celsius, up to
// rounding.
double RankineToCelsius(double x) { return FahrenheitToCelsius(x - 459.67); }
// Runs the steps of RankineToCelsius backwards, scaling first and adding the offset last: 100
// Celsius is 212 Fahrenheit and 671.67 Rankine. Swapping the steps would scale the offset too.
double CelsiusToRankine(double x) { return CelsiusToFahrenheit(x) + 459.67; }

// Goes by way of Fahrenheit: 80 gives 80 * 9 / 4 + 32 = 212 Fahrenheit, which is 100 Celsius.
double ReaumurToCelsius(double x) {
  return FahrenheitToCelsius(static_cast<double>(static_cast<long double>(x) * 9 / 4 + 32));
}
// The literal 32.0L widens the whole expression, so the multiplication by 4 runs in long double.
// -40 Celsius is -40 Fahrenheit, and (-40 - 32) * 4 / 9 gives -32.
double CelsiusToReaumur(double x) { return static_cast<double>((CelsiusToFahrenheit(x) - 32.0L) * 4 / 9); }

// Factors are meters per unit, so a mile in feet is 1609.344 / 0.3048 = 5280. The array size must
// match the number of rows: a surplus row does not compile, while a missing one leaves an entry
// with an empty name, which the catalogue's constructor refuses with an Error.
constexpr std::array<UnitDefinition, 31> kDistance{{
    {"Micromicrons", 0.000000000001},
    {"Angstroms", 0.0000000001},
    {"Millimicrons", 0.000000001},
    {"Microns", 0.000001},
    {"Millimeters", 0.001},
    {"Centimeters", 0.01},
    {"Decimeters", 0.1},
    {"Meters", 1.0},
    {"Decameters", 10.0},
    {"Hectometers", 100.0},
    {"Kilometers", 1000.0},
    {"Megameters", 1000000.0},
    {"Gigameters", 1000000000.0},
    {"Inches", 0.0254},
    {"Feet", 0.3048},
    {"Yards", 0.9144},
    {"Miles", 1609.344},
    {"NauticalMiles", 1852.0},
    {"AstronomicalUnits", 149598000000.0},
    {"LightYears", 9460528404879358.0},
    {"Parsecs", 30856802484953068.0},
    {"Cubits", 0.4572},
    {"Fathoms", 1.8288},
    {"Furlongs", 201.168},
    {"Hands", 0.1016},
    {"Paces", 0.762},
    {"Rods", 5.0292},
    {"Chains", 20.1168},
    {"Links", 0.201168},
    {"Picas", 0.0042175176},
    {"Points", 0.0003514598},
}};

// Factors are square meters per unit; those of the inch, foot, yard and rod rows are the squares
// of the factors in kDistance, such as 0.3048 * 0.3048 = 0.09290304. Centares, Ares and Hectares
// repeat the factors of metric rows above them, which is allowed because only names must be unique
// within a family.
constexpr std::array<UnitDefinition, 16> kArea{{
    {"SquareMillimeters", 0.000001},
    {"SquareCentimeters", 0.0001},
    {"SquareDecimeters", 0.01},
    {"SquareMeters", 1.0},
    {"SquareDecameters", 100.0},
    {"SquareHectometers", 10000.0},
    {"SquareKilometers", 1000000.0},
    {"SquareInches", 0.00064516},
    {"SquareFeet", 0.09290304},
    {"SquareYards", 0.83612736},
    {"SquareMiles", 2589988.110336},
    {"Acres", 4046.8564224},
    {"Centares", 1.0},
    {"Ares", 100.0},
    {"Hectares", 10000.0},
    {"SquareRods", 25.29285264},
}};

// Factors are cubic meters per unit. The Fluid, Dry and UK rows belong to three different gallons,
// so their quarts, pints and the like must be derived from the gallon with the same prefix:
// FluidQuarts is 0.003785411784 / 4, DryBushels is 8 dry gallons, and UKOunces is 0.00454609 /
// 160.
constexpr std::array<UnitDefinition, 48> kVolume{{
    {"CubicMillimeters", 0.000000001},
    {"CubicCentimeters", 0.000001},
    {"CubicDecimeters", 0.001},
    {"CubicMeters", 1.0},
    {"CubicDecameters", 1000.0},
    {"CubicHectometers", 1000000.0},
    {"CubicKilometers", 1000000000.0},
    {"CubicInches", 0.000016387064},
    {"CubicFeet", 0.028316846592},
    {"CubicYards", 0.764554857984},
    {"CubicMiles", 4168181825.4405794},
    {"MilliLiters", 0.000001},
    {"CentiLiters", 0.00001},
    {"DeciLiters", 0.0001},
    {"Liters", 0.001},
    {"DecaLiters", 0.01},
    {"HectoLiters", 0.1},
    {"KiloLiters", 1.0},
    {"AcreFeet", 1233.48183754752},
    {"AcreInches", 102.79015312896},
    {"Cords", 3.624556363776},
    {"CordFeet", 0.453069545472},
    {"Decisteres", 0.1},
    {"Steres", 1.0},
    {"Decasteres", 10.0},
    {"FluidGallons", 0.003785411784},
    {"FluidQuarts", 0.000946352946},
    {"FluidPints", 0.000473176473},
    {"FluidCups", 0.0002365882365},
    {"FluidGills", 0.00011829411825},
    {"FluidOunces", 0.0000295735295625},
    {"FluidTablespoons", 0.00001478676478125},
    {"FluidTeaspoons", 0.00000492892159375},
    {"DryGallons", 0.00440488377086},
    {"DryQuarts", 0.001101220942715},
    {"DryPints", 0.0005506104713575},
    {"DryPecks", 0.00880976754172},
    {"DryBuckets", 0.01761953508344},
    {"DryBushels", 0.03523907016688},
    {"UKGallons", 0.00454609},
    {"UKPottle", 0.002273045},
    {"UKQuarts", 0.0011365225},
    {"UKPints", 0.00056826125},
    {"UKGill", 0.0001420653125},
    {"UKOunces", 0.0000284130625},
    {"UKPecks", 0.00909218},
    {"UKBuckets", 0.01818436},
    {"UKBushels", 0.03636872},
}};

// Tons is the short ton.
constexpr std::array<UnitDefinition, 17> kMass{{
    {"Nanograms", 0.000000001},
    {"Micrograms", 0.000001},
    {"Milligrams", 0.001},
    {"Centigrams", 0.01},
    {"Decigrams", 0.1},
    {"Grams", 1.0},
    {"Decagrams", 10.0},
    {"Hectograms", 100.0},
    {"Kilograms", 1000.0},
    {"MetricTons", 1000000.0},
    {"Drams", 1.7718451953125},
    {"Grains", 0.06479891},
    {"Tons", 907184.74},
    {"LongTons", 1016046.9088},
    {"Ounces", 28.349523125},
    {"Pounds", 453.59237},
    {"Stones", 6350.29318},
}};

// The scales other than Celsius have shifted zeros, which a factor cannot express. In each pair
// the function leading to Celsius comes first; both have the same signature, so a swapped pair
// would compile and convert the wrong way.
constexpr std::array<UnitDefinition, 5> kTemperature{{
    {"Celsius", 1.0},
    {"Kelvin", UnitFormula{KelvinToCelsius, CelsiusToKelvin}},
    {"Fahrenheit", UnitFormula{FahrenheitToCelsius, CelsiusToFahrenheit}},
    {"Rankine", UnitFormula{RankineToCelsius, CelsiusToRankine}},
    {"Reaumur", UnitFormula{ReaumurToCelsius, CelsiusToReaumur}},
}};

// A month is 30.4375 days and a year 365.25, so twelve months make a year;
// the fractions of a day are the doubles nearest to 1/86400000 .. 1/24.
constexpr std::array<UnitDefinition, 12> kTime{{
    {"MilliSeconds", 0.000000011574074074074074},
    {"Seconds", 0.000011574074074074073},
    {"Minutes", 0.0006944444444444445},
    {"Hours", 0.041666666666666664},
    {"Days", 1.0},
    {"Weeks", 7.0},
    {"Fortnights", 14.0},
    {"Months", 30.4375},
    {"Years", 365.25},
    {"Decades", 3652.5},
    {"Centuries", 36525.0},
    {"Millennia", 365250.0},
}};

// The order here fixes the identifiers, since the catalogue numbers units across families:
// Distance takes 1 to 31, Area 32 to 47, Volume 48 to 95, Mass 96 to 112, Temperature 113 to 117
// and Time 118 to 129. A unit inserted in one table shifts every identifier after it.
constexpr std::array<FamilyDefinition, 6> kFamilies{{
    {"Distance", kDistance},
    {"Area", kArea},
    {"Volume", kVolume},
    {"Mass", kMass},
    {"Temperature", kTemperature},
    {"Time", kTime},
}};

}  // namespace

// The span points at constants with static storage, so it stays valid for the whole run.
std::span<const FamilyDefinition> StandardFamilies() { return kFamilies; }

}  // namespace kv
