// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace {

// Checks kv::ReadDecimal, which turns a text into a floating-point value and reports an error and
// an exponent. Fixed texts pin down the rounding at ties and the reports for bad or out-of-range
// input; random long texts are then compared with std::from_chars.
const kv::Separators kDot{".", ","};

// 1 + 2^-53, halfway between 1 and the next double, in all its digits.
const std::string kHalfway = "1.00000000000000011102230246251565404236316680908203125";

TEST(ReadDecimal, LongTextsRoundExactlyEvenAtTies) {
  double v = 0;
  kv::ReadDecimal(kHalfway, kDot, v);
  EXPECT_EQ(v, 1.0);  // a tie goes to even
  kv::ReadDecimal(kHalfway + "000000001", kDot, v);
  EXPECT_EQ(v, std::nextafter(1.0, 2.0));  // a hair above the tie
  // This is about 10 + 1.11e-15. Doubles just above 10 lie 1.78e-15 apart, so it is past the
  // halfway point and rounds up.
  kv::ReadDecimal("0" + kHalfway.substr(0, 45) + "e1", kDot, v);
  EXPECT_EQ(v, 10.000000000000001);
}

TEST(ReadDecimal, ReportsNoNumberAndRange) {
  // Starts at 1 so that the check below proves a failed read sets the value to 0.
  double v = 1;
  EXPECT_EQ(kv::ReadDecimal("1x", kDot, v).error, std::errc::invalid_argument);
  EXPECT_EQ(v, 0);
  const kv::DecimalReading big = kv::ReadDecimal("1e400", kDot, v);
  EXPECT_EQ(big.error, std::errc::result_out_of_range);
  // Too large and too small share one error code; the sign of the exponent tells them apart.
  EXPECT_GT(big.exponent, 0);
  const kv::DecimalReading tiny = kv::ReadDecimal("-0.001e-400", kDot, v);
  EXPECT_EQ(tiny.error, std::errc::result_out_of_range);
  EXPECT_LT(tiny.exponent, 0);
  EXPECT_EQ(v, 0);
}

// What a spreadsheet cell or a terminal line brings along with a number.
TEST(ReadDecimal, PastedWhiteSpaceAroundAndTheMinusSignAreTaken) {
  const kv::Separators comma{",", "\u00a0"};
  struct Case {
    const char* text;
    const kv::Separators& sep;
    double value;
    std::errc error;
  };
  const Case cases[] = {
      {"1536\n", kDot, 1536, std::errc()},
      {"1536\r\n", kDot, 1536, std::errc()},
      {"\t1536\t", kDot, 1536, std::errc()},
      {"\u00a01,5\u00a0", comma, 1.5, std::errc()},
      {"\u202f2.5e3 \n", kDot, 2500, std::errc()},
      {"\u221240", kDot, -40, std::errc()},
      {"\u22121,25e\u22122", comma, -0.0125, std::errc()},
      {" \u22120.5\n", kDot, -0.5, std::errc()},
      // Inside a number white space still makes it none, a grouping space too.
      {"1 536", kDot, 0, std::errc::invalid_argument},
      {"1\u00a0536", comma, 0, std::errc::invalid_argument},
      {"1536\n2", kDot, 0, std::errc::invalid_argument},
      {"\u2212", kDot, 0, std::errc::invalid_argument},
      {"\u2212\u22121", kDot, 0, std::errc::invalid_argument},
      {"\n", kDot, 0, std::errc::invalid_argument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double v = 1;
    EXPECT_EQ(kv::ReadDecimal(c.text, c.sep, v).error, c.error);
    EXPECT_EQ(v, c.value);
  }
}

TEST(ReadDecimal, AgreesWithTheExactReaderOnRandomLongTexts) {
  std::mt19937_64 rng(1215);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, 120);
  std::uniform_int_distribution<int> exponent(-5000, 5000);
  for (int i = 0; i < 3000; ++i) {
    std::string text(1, static_cast<char>('1' + digit(rng) % 9));
    for (int k = length(rng); k > 0; --k) text.push_back(static_cast<char>('0' + digit(rng)));
    text += "e" + std::to_string(exponent(rng));
    long double fast = 0;
    kv::ReadDecimal(text, kDot, fast);
    // from_chars leaves its target alone when the number is out of range, so this 0 is what
    // ReadDecimal must give there too.
    long double exact = 0;
    std::from_chars(text.data(), text.data() + text.size(), exact);
    ASSERT_EQ(fast, exact) << text;
  }
}

}  // namespace
