// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PrintSize.h"

#include <gtest/gtest.h>

namespace {

using kv::PrintUnits;

constexpr PrintUnits kInPPI{true, true};
constexpr PrintUnits kInPPC{true, false};
constexpr PrintUnits kCmPPI{false, true};
constexpr PrintUnits kCmPPC{false, false};

// Each row worked out by hand: a length step is 1/100 in or 1/10 cm, 1 in = 2.54 cm.
TEST(PrintSize, PixelsDocumentAndResolutionAreExactQuotientsRoundedOnce) {
  struct Case {
    const char* what;
    std::int64_t got, expected;
  };
  const Case cases[] = {
      {"10.00 in at 300 PPI", kv::PixelsOf(1000, 300, kInPPI), 3000},
      {"13.33 in at 300 PPI", kv::PixelsOf(1333, 300, kInPPI), 3999},       // 3999.0
      {"1.50 in at 1 PPI", kv::PixelsOf(150, 1, kInPPI), 2},                // 1.5: the even one
      {"2.50 in at 1 PPI", kv::PixelsOf(250, 1, kInPPI), 2},                // 2.5: the even one
      {"10.00 in at 118 PPC", kv::PixelsOf(1000, 118, kInPPC), 2997},       // 25.4 cm x 118 = 2997.2
      {"25.4 cm at 300 PPI", kv::PixelsOf(254, 300, kCmPPI), 3000},         // exactly 10 in
      {"1.5 cm at 1 PPC", kv::PixelsOf(15, 1, kCmPPC), 2},
      {"2.5 cm at 1 PPC", kv::PixelsOf(25, 1, kCmPPC), 2},
      {"99.99 in at 4800 PPI", kv::PixelsOf(9999, 4800, kInPPI), 479952},   // no overflow, no clamp yet
      {"4000 px at 300 PPI", kv::DocumentOf(4000, 300, kInPPI), 1333},      // 13.333 in
      {"4000 px at 118 PPC", kv::DocumentOf(4000, 118, kInPPC), 1335},      // 33.898 cm = 13.346 in
      {"4000 px at 300 PPI, cm", kv::DocumentOf(4000, 300, kCmPPI), 339},   // 13.333 in = 33.867 cm
      {"4000 px at 118 PPC, cm", kv::DocumentOf(4000, 118, kCmPPC), 339},   // 33.898 cm
      {"3 px at 200 PPI", kv::DocumentOf(3, 200, kInPPI), 2},               // 1.5 hundredths: even
      {"4000 px on 10 in", kv::ResolutionOf(4000, 1000, kInPPI), 400},
      {"4000 px on 10 in, per cm", kv::ResolutionOf(4000, 1000, kInPPC), 157},  // 157.48
      {"3000 px on 25.4 cm", kv::ResolutionOf(3000, 254, kCmPPI), 300},
      {"3000 px on 20 cm", kv::ResolutionOf(3000, 200, kCmPPC), 150},
      {"1 px on 99.99 in", kv::ResolutionOf(1, 9999, kInPPI), 0},           // the range is the model's
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// A document length in the other unit, through the exact length the model keeps.
std::int64_t InUnit(std::int64_t document, bool toInches) {
  return kv::DocumentOfLength(kv::LengthOfDocument(document, !toInches), toInches);
}

TEST(PrintSize, UnitsConvertAsTheResolutionDoes) {
  struct Case {
    const char* what;
    std::int64_t got, expected;
  };
  const Case cases[] = {
      {"10.00 in", InUnit(1000, false), 254},
      {"25.4 cm", InUnit(254, true), 1000},
      {"2.50 in = 6.35 cm", InUnit(250, false), 64},     // a half: the even one
      {"7.50 in = 19.05 cm", InUnit(750, false), 190},   // a half: the even one
      {"0.01 in", InUnit(1, false), 0},
      {"999.9 cm", InUnit(9999, true), 39366},
      {"13.33 in", InUnit(1333, false), 339},            // 33.858 cm
      {"33.9 cm", InUnit(339, true), 1335},              // 13.346 in
      {"300 PPI", kv::ConvertResolution(300, false), 118},
      {"118 PPC", kv::ConvertResolution(118, true), 300},
      {"25 PPC", kv::ConvertResolution(25, true), 64},
      {"75 PPC", kv::ConvertResolution(75, true), 190},
      {"4800 PPI", kv::ConvertResolution(4800, false), 1890},
      {"50 cm in inches", kv::DocumentOfCentimetres(50, true), 1969},   // 19.685 in
      {"100 cm in inches", kv::DocumentOfCentimetres(100, true), 3937},
      {"50 cm", kv::DocumentOfCentimetres(50, false), 500},
      {"300 per inch", kv::ResolutionOfPerInch(300, true), 300},
      {"300 per inch per cm", kv::ResolutionOfPerInch(300, false), 118},
      {"9600 per inch per cm", kv::ResolutionOfPerInch(9600, false), 3780},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(DocumentText, ShowsHundredthsOfAnInchOrTenthsOfACentimetre) {
  const kv::Separators point{".", ","};
  const kv::Separators comma{",", "."};
  const kv::Separators wide{"\xd9\xab", ""};  // the Arabic decimal separator, two bytes
  EXPECT_EQ(kv::DocumentText(1333, true, point), "13.33");
  EXPECT_EQ(kv::DocumentText(1, true, point), "0.01");
  EXPECT_EQ(kv::DocumentText(1000, true, comma), "10,00");
  EXPECT_EQ(kv::DocumentText(9999, true, comma), "99,99");
  EXPECT_EQ(kv::DocumentText(339, false, point), "33.9");
  EXPECT_EQ(kv::DocumentText(1, false, comma), "0,1");
  EXPECT_EQ(kv::DocumentText(9999, false, point), "999.9");  // no thousands separator
  EXPECT_EQ(kv::DocumentText(1005, true, wide), "10\xd9\xab" "05");
}

TEST(ParseDocumentText, ReadsWhatAFieldMayHold) {
  struct Case {
    const char* text;
    bool inches;
    const char* decimal;
    std::optional<int> steps;
  };
  const Case cases[] = {
      {"13.33", true, ".", 1333},   {"13,33", true, ",", 1333},   {"7", false, ".", 70},
      {"7", true, ".", 700},        {"0.5", true, ".", 50},       {".5", true, ".", 50},
      {"5.", true, ".", 500},       {"0", true, ".", 0},          {"007", false, ".", 70},
      {" 12.5\t", false, ".", 125}, {"99.99", true, ".", 9999},   {"100", true, ".", 10000},
      // Past the last step: rounded, an exact half to the even step.
      {"1.005", true, ".", 100},    {"1.015", true, ".", 102},    {"1.0051", true, ".", 101},
      {"1.25", false, ".", 12},     {"1.35", false, ".", 14},     {"1.2500", false, ".", 12},
      {"1.2501", false, ".", 13},   {"1.004", true, ".", 100},
      // The other mark, half typed, signs, exponents and blanks alone are no number.
      {"13,33", true, ".", std::nullopt}, {"13.33", true, ",", std::nullopt},
      {"", true, ".", std::nullopt},      {".", true, ".", std::nullopt},
      {"  ", true, ".", std::nullopt},    {"1e2", true, ".", std::nullopt},
      {"-1", true, ".", std::nullopt},    {"1.2.3", true, ".", std::nullopt},
      {"12E", true, ".", std::nullopt},   {"1 2", true, ".", std::nullopt},
      // Far beyond every range, still a number above it.
      {"123456789012345678901234567890", true, ".", 1'000'000'000},
      {"00000000000000000000012", true, ".", 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" with \"" << c.decimal << '"');
    EXPECT_EQ(kv::ParseDocumentText(c.text, c.inches, c.decimal), c.steps);
  }
}

}  // namespace
