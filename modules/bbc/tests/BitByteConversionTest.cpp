// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/bbc/core/BitByteConversion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/core/Error.h"

namespace {

// Checks each stage on its own, from text to number and from number to fourteen rows, and then the
// finished lines, as well as the lookup of a unit by name. Row numbers and labels are written out
// here again instead of being taken from the tested table, so a moved row or a changed label
// fails. Most numbers are compared for exact equality, which works because scaling by powers of
// two does not round them.
const kv::Separators kDot{".", ","};
const kv::Separators kComma{",", "."};

// The values are the table's row indexes, so kByte is 7 and kExabyte 13, and they index arrays
// directly.
enum Row { kBit, kKilobit, kMegabit, kGigabit, kTerabit, kPetabit, kExabit,
           kByte, kKilobyte, kMegabyte, kGigabyte, kTerabyte, kPetabyte, kExabyte };

const char* const kLabels[] = {"Bit        b", "Kilobit   Kb", "Megabit   Mb", "Gigabit   Gb",
                               "Terabit   Tb", "Petabit   Pb", "Exabit    Eb", "Byte       B",
                               "Kilobyte  KB", "Megabyte  MB", "Gigabyte  GB", "Terabyte  TB",
                               "Petabyte  PB", "Exabyte   EB"};

// Line("8.00", kBit, kByte) ends in three blanks, the width of " < ", so marked and unmarked rows
// stay equally long.
std::string Line(const std::string& number, int row, int chosen) {
  return number + "  " + kLabels[row] + (row == chosen ? " < " : "   ");
}

TEST(ParseQuantity, AcceptsDecimalNumbersWithTheRegionalSeparator) {
  struct Case {
    const char* text;
    long double value;
  };
  // Blanks around a number are accepted, but not inside it. "0x10", "inf" and "nan" must give 0
  // although strtold would accept them, and "1e5000" is beyond the range of long double.
  const Case cases[] = {
      {"1", 1},         {"  12  ", 12},  {"+3", 3},        {"-1.5", -1.5L},  {".5", 0.5L},
      {"1.", 1},        {"1e3", 1000},   {"1.5E-2", 0.015L}, {"2e+2", 200},
      {"", 0},          {"abc", 0},      {"1,5", 0},       {"1.2.3", 0},     {"1e", 0},
      {".", 0},         {"-", 0},        {"1 000", 0},     {"0x10", 0},      {"inf", 0},
      {"nan", 0},       {"1e5000", 0},   {"--1", 0},       {"1-", 0},        {"1e1.5", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kv::ParseQuantity(c.text, kDot), c.value);
  }
  EXPECT_EQ(kv::ParseQuantity("1,5", kComma), 1.5L);
  // The dot is the thousands separator here, and it is refused on input even though the output
  // uses it.
  EXPECT_EQ(kv::ParseQuantity("1.5", kComma), 0);
}

TEST(ParseQuantity, KeepsEighteenDigitsExact) {
  // The value is below 2^60, so a 64-bit significand holds it exactly; a 53-bit double would round
  // it to 1e18.
  EXPECT_EQ(kv::ParseQuantity("999999999999999999", kDot), 999999999999999999.0L);
}

TEST(ParseQuantity, LongTextsReadLikeTheirLeadingDigits) {
  struct Case {
    std::string text;
    long double value;
  };
  // Digit count and exponent must be weighed together: a 1 with 100 zeros and e-100 is exactly 1,
  // and a zero stays zero under an exponent that would otherwise be out of range.
  const Case cases[] = {
      {"1" + std::string(3999, '0'), 1e3999L},
      {std::string(3000, '0') + "25", 25},
      {"0." + std::string(3000, '0') + "5", 5e-3001L},
      {"1" + std::string(100, '0') + "e-100", 1},
      {"7" + std::string(60, '0') + "1e-61", 7.0L},  // the sticky digit cannot lift it a whole unit
      {"1e" + std::string(30, '9'), 0},               // far out of range: 0
      {"1e-" + std::string(30, '9'), 0},
      {"0e99999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(kv::ParseQuantity(c.text, kDot), c.value);
  }
}

TEST(DenominationOf, NamesIgnoreLetterCaseAbbreviationsTellBitsFromBytes) {
  const struct {
    const char* text;
    // "Kb" is row 1 and "KB" row 8, so abbreviations cannot ignore case; "kb" matches neither and
    // gives -1. A whole label such as "Byte B" is no key either.
    int row;
  } cases[] = {{"bit", 0},  {"Kilobyte", 8}, {"EXABYTE", 13}, {"b", 0},   {"B", 7},
               {"Kb", 1},   {"KB", 8},       {"GB", 10},      {"kb", -1}, {"", -1},
               {"bits", -1}, {"Byte B", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kv::DenominationOf(c.text), c.row);
  }
}

TEST(ConvertToAllDenominations, MultipliesByPowersOfTwo) {
  // An exabyte is 2^63 bits and an exabit 2^60, which leaves 2^3 = 8 exabits.
  const auto v = kv::ConvertToAllDenominations(1, kExabyte);
  EXPECT_EQ(v[kBit], std::ldexp(1.0L, 63));
  EXPECT_EQ(v[kExabit], 8);
  EXPECT_EQ(v[kExabyte], 1);
  const auto b = kv::ConvertToAllDenominations(-3, kBit);
  EXPECT_EQ(b[kByte], -0.375L);
  EXPECT_EQ(b[kKilobit], -3.0L / 1024);
}

TEST(BuildConversionLines, ZeroOrNoNumberGivesNoLines) {
  // "x" and "1e5000" are read as 0, so they end the same way as a typed zero, and "-0" compares
  // equal to 0.
  for (const char* text : {"", "0", "-0", "0.000", "x", "1e5000"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(kv::BuildConversionLines(text, kBit, true, kDot).empty());
  }
}

// Expected rendered numbers per row, checked against whole lines.
struct LinesCase {
  // It becomes part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  const char* text;
  int chosen;
  bool fixed;
  kv::Separators sep;
  // Only the rows listed are compared; a case may leave out those that add nothing.
  std::vector<std::pair<int, const char*>> rows;
};

class BuildConversionLinesTable : public testing::TestWithParam<LinesCase> {};

TEST_P(BuildConversionLinesTable, RendersRows) {
  const auto& c = GetParam();
  const auto lines = kv::BuildConversionLines(c.text, c.chosen, c.fixed, c.sep);
  // This has to stop the test, because the loop below indexes the lines without a bounds check.
  ASSERT_EQ(lines.size(), 14u);
  for (const auto& [row, number] : c.rows) {
    SCOPED_TRACE(row);
    EXPECT_EQ(lines[static_cast<std::size_t>(row)], Line(number, row, c.chosen));
  }
}

// 1536 kilobytes are 1536 * 1024 = 1,572,864 bytes, or 12,582,912 bits; 12 megabits / 1024 =
// 0.0117 gigabits, shown as 0.01. Fixed format still groups eighteen digits, but 2^63 has nineteen
// and switches to an exponent with 18 significant digits. General format keeps 15, so 2^53 with
// its 16 digits gets an exponent while 2^43 is written out.
INSTANTIATE_TEST_SUITE_P(
    Examples, BuildConversionLinesTable,
    testing::Values(
        LinesCase{"OneBitFixed", "1", kBit, true, kDot,
                  {{kBit, "1.00"}, {kKilobit, "0.00"}, {kExabit, "0.00"}, {kByte, "0.13"},
                   {kKilobyte, "0.00"}, {kExabyte, "0.00"}}},
        LinesCase{"OneBitGeneral", "1", kBit, false, kDot,
                  {{kBit, "1"}, {kKilobit, "0.0009765625"}, {kMegabit, "9.5367431640625E-7"},
                   {kGigabit, "9.31322574615479E-10"}, {kByte, "0.125"},
                   {kKilobyte, "0.0001220703125"}, {kExabyte, "1.0842021724855E-19"}}},
        LinesCase{"OneByte", "1", kByte, true, kDot,
                  {{kBit, "8.00"}, {kKilobit, "0.01"}, {kByte, "1.00"}}},
        LinesCase{"KilobytesFixed", "1536", kKilobyte, true, kDot,
                  {{kBit, "12,582,912.00"}, {kKilobit, "12,288.00"}, {kMegabit, "12.00"},
                   {kGigabit, "0.01"}, {kByte, "1,572,864.00"}, {kKilobyte, "1,536.00"},
                   {kMegabyte, "1.50"}}},
        LinesCase{"KilobytesRegionalComma", "1536", kKilobyte, true, kComma,
                  {{kByte, "1.572.864,00"}, {kMegabyte, "1,50"}}},
        LinesCase{"ExabyteFixed", "1", kExabyte, true, kDot,
                  {{kBit, "9.22337203685477581E18"}, {kByte, "1.15292150460684698E18"},
                   {kKilobit, "9,007,199,254,740,992.00"}, {kExabit, "8.00"}}},
        LinesCase{"ExabyteGeneral", "1", kExabyte, false, kDot,
                  {{kKilobit, "9.00719925474099E15"}, {kMegabit, "8796093022208"}}},
        LinesCase{"NegativeRoundsToUnsignedZero", "-0.001", kBit, true, kDot,
                  {{kBit, "0.00"}, {kByte, "0.00"}, {kExabyte, "0.00"}}},
        LinesCase{"NegativeKilobytes", "-1", kKilobyte, true, kDot, {{kBit, "-8,192.00"}}},
        LinesCase{"TiesAwayFromZero", "0.125", kBit, true, kDot, {{kBit, "0.13"}}},
        LinesCase{"EighteenNines", "999999999999999999", kBit, true, kDot,
                  {{kBit, "999,999,999,999,999,999.00"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildConversionLines, EveryLineEndsInItsLabelAndMarker) {
  const auto lines = kv::BuildConversionLines("7", kGigabyte, true, kDot);
  ASSERT_EQ(lines.size(), 14u);
  for (int row = 0; row < 14; ++row) {
    const std::string tail = std::string(kLabels[row]) + (row == kGigabyte ? " < " : "   ");
    // The two blanks before the label are checked too, while the number itself is left open.
    EXPECT_TRUE(lines[static_cast<std::size_t>(row)].ends_with("  " + tail)) << row;
  }
}

TEST(BuildConversionLines, OverflowRaisesAndProducesNothing) {
  try {
    // The typed number still fits long double, whose limit is near 1.19e4932, so parsing succeeds.
    // Multiplying by 2^63 for the bit row is what overflows.
    kv::BuildConversionLines("9e4931", kExabyte, true, kDot);
    FAIL() << "expected an overflow";
  } catch (const kv::Error& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

TEST(BuildConversionLines, LongInputStaysExactWhereItCan) {
  const std::string text = "1" + std::string(3999, '0');  // 1e3999 fits long double
  const auto lines = kv::BuildConversionLines(text, kBit, false, kDot);
  ASSERT_EQ(lines.size(), 14u);
  // The chosen row is scaled by 2^0, so its value must come through unchanged.
  EXPECT_EQ(lines[kBit], Line("1E3999", kBit, kBit));
}

}  // namespace
