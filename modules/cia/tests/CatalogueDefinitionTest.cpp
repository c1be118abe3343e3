// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/core/Error.h"
#include "modules/cia/core/UnitCatalogue.h"

namespace {

// Tests how a catalogue is built from hand-made families rather than the standard ones. Small
// valid tables check numbering and conversion, faulty ones check that construction throws the
// exact message, and a generated table reaches the limit of 16-bit identifiers. The definitions
// hold views, so each array and string they refer to must outlive the construction.
double Same(double x) { return x; }

// An identity in both directions acts like factor 1 but takes the formula branch of the
// conversion.
constexpr kv::UnitFormula kSame{Same, Same};
constexpr double kInf = std::numeric_limits<double>::infinity();

const kv::UnitDefinition kLengths[] = {{"Meters", 1.0}, {"Feet", 0.3048}};
const kv::UnitDefinition kWeights[] = {{"Grams", 1.0}, {"Pounds", 453.59237}, {"Scale", kSame}};

TEST(CatalogueDefinition, HandsOutIdentifiersInDefinitionOrder) {
  const kv::FamilyDefinition families[] = {{"Length", kLengths}, {"Weight", kWeights}};
  const kv::UnitCatalogue catalogue(families);
  EXPECT_EQ(catalogue.Families(), (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(catalogue.UnitsOf(1), (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(catalogue.UnitsOf(2), (std::vector<std::uint16_t>{3, 4, 5}));
  EXPECT_EQ(catalogue.FamilyName(2), "Weight");
  EXPECT_EQ(catalogue.UnitName(5), "Scale");
  // Unit 2 is Feet and unit 1 Meters: 10 * 0.3048 / 1.
  EXPECT_EQ(catalogue.Convert(10, 2, 1), 3.048);
  // Mixes both kinds of rule: the formula passes 2 through unchanged, then the factor of Pounds
  // divides it.
  EXPECT_EQ(catalogue.Convert(2, 5, 4), 2 / 453.59237);
}

TEST(CatalogueDefinition, AllowsOneUnitNameInTwoFamilies) {
  const kv::UnitDefinition other[] = {{"meters", 1.0}};
  const kv::FamilyDefinition families[] = {{"Length", kLengths}, {"Other", other}};
  const kv::UnitCatalogue catalogue(families);
  // Numbering continues across families, so the second "meters" is unit 3. Sharing a name with
  // unit 1 does not make the two convertible.
  EXPECT_THROW(catalogue.Convert(1, 1, 3), kv::Error);
}

TEST(CatalogueDefinition, RefusesFaultyDefinitions) {
  const kv::UnitDefinition sameLetters[] = {{"Meters", 1.0}, {"METERS", 2.0}};
  const kv::UnitDefinition zero[] = {{"Meters", 1.0}, {"Nothing", 0.0}};
  // Negative zero compares equal to zero, so it must be refused by the same test.
  const kv::UnitDefinition negativeZero[] = {{"Nothing", -0.0}};
  const kv::UnitDefinition infinite[] = {{"Endless", kInf}};
  const kv::UnitDefinition notANumber[] = {{"Unknown", std::nan("")}};
  const kv::UnitDefinition halfFormula[] = {{"Half", kv::UnitFormula{Same, nullptr}}};
  const kv::UnitDefinition unnamed[] = {{"", 1.0}};
  struct Case {
    const char* what;
    // Holds views of the arrays above, which therefore stay in scope until the loop ends.
    std::vector<kv::FamilyDefinition> families;
    const char* message;
  };
  const Case cases[] = {
      {"family names differing in case", {{"Length", kLengths}, {"length", kWeights}},
       "Duplicate family name \"length\""},
      {"unit names differing in case", {{"Length", sameLetters}},
       "Duplicate unit name \"METERS\" in \"Length\""},
      {"zero factor", {{"Length", zero}}, "Invalid factor of unit \"Nothing\" of \"Length\""},
      {"negative zero factor", {{"Length", negativeZero}},
       "Invalid factor of unit \"Nothing\" of \"Length\""},
      {"infinite factor", {{"Length", infinite}}, "Invalid factor of unit \"Endless\" of \"Length\""},
      {"factor not a number", {{"Length", notANumber}},
       "Invalid factor of unit \"Unknown\" of \"Length\""},
      {"formula without inverse", {{"Length", halfFormula}},
       "Missing formula of unit \"Half\" of \"Length\""},
      {"unnamed unit", {{"Length", unnamed}}, "Empty unit name in \"Length\""},
      {"unnamed family", {{"", kLengths}}, "Empty family name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const kv::UnitCatalogue catalogue(c.families);
      // Reached only when the constructor did not throw.
      ADD_FAILURE() << "accepted";
    } catch (const kv::Error& e) {
      // Comparing the whole message proves that the intended check fired, and that a duplicate is
      // reported in its own spelling, "METERS", not the folded one.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(CatalogueDefinition, RefusesMoreUnitsThanSixteenBitIdentifiersName) {
  // Sized in full up front: the units keep views into these strings, and growing the vector would
  // move them.
  std::vector<std::string> names(65535);
  std::vector<kv::UnitDefinition> units;
  units.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = "U" + std::to_string(i);
    units.push_back({names[i], 1.0});
  }
  const kv::UnitDefinition oneMore[] = {{"Last", 1.0}};
  const kv::FamilyDefinition full[] = {{"Full", units}};
  // The highest 16-bit number is still handed out, to the last of 65535 units.
  EXPECT_EQ(kv::UnitCatalogue(full).UnitsOf(1).back(), 65535);
  const kv::FamilyDefinition overfull[] = {{"Full", units}, {"More", oneMore}};
  // Braces are needed here; with parentheses the statement would declare a variable named
  // overfull.
  EXPECT_THROW(kv::UnitCatalogue{overfull}, kv::Error);
}

}  // namespace
