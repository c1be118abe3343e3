// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureSizeText.h"

#include <gtest/gtest.h>

namespace {

// The first string is the decimal separator, as "5,03 MPix" below shows. The second groups
// thousands and never appears in these texts: 10000 MPix stays ungrouped with both sets.
const kv::Separators kComma{",", "."};
const kv::Separators kDot{".", ","};

TEST(MegapixelText, CutsTheGeneralRenderingToFourCharacters) {
  struct Case {
    std::int64_t width, height;
    const char* comma;
    const char* dot;
  };
  const Case cases[] = {
      {4000, 3000, "12 MPix", "12 MPix"},
      {3000, 2000, "6 MPix", "6 MPix"},
      {2592, 1944, "5,03 MPix", "5.03 MPix"},    // 5.038848: truncated, not rounded
      {5184, 3456, "17,9 MPix", "17.9 MPix"},    // 17.915904
      {640, 480, "0,30 MPix", "0.30 MPix"},      // 0.3072
      {1999, 1000, "1,99 MPix", "1.99 MPix"},    // 1.999
      {1, 1, "1E-6 MPix", "1E-6 MPix"},
      // An exponent form keeps its exponent.
      {8, 8, "6,4E-5 MPix", "6.4E-5 MPix"},
      {99, 1, "9,9E-5 MPix", "9.9E-5 MPix"},
      {10, 10, "0,00 MPix", "0.00 MPix"},        // 0.0001 is still positional
      {0, 3000, "0 MPix", "0 MPix"},
      {65535, 65535, "4294 MPix", "4294 MPix"},  // the product does not overflow
      // Ten thousand megapixels and more keep their integer part.
      {100000, 100000, "10000 MPix", "10000 MPix"},
      {123456, 100000, "12345 MPix", "12345 MPix"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(kv::MegapixelText(c.width, c.height, kComma), c.comma);
    EXPECT_EQ(kv::MegapixelText(c.width, c.height, kDot), c.dot);
  }
}

// The separator takes two bytes in UTF-8. A cut after four bytes would leave one digit behind the
// 5 instead of two, and none behind the 17.
TEST(MegapixelText, CountsAMultiByteSeparatorAsOneCharacter) {
  const kv::Separators arabic{"\xD9\xAB", ""};  // U+066B ARABIC DECIMAL SEPARATOR
  // The literal is split because a hex escape takes in every hex digit that follows, so the digits
  // 03 would otherwise become part of \xAB.
  EXPECT_EQ(kv::MegapixelText(2592, 1944, arabic), "5\xD9\xAB" "03 MPix");
  EXPECT_EQ(kv::MegapixelText(5184, 3456, arabic), "17\xD9\xAB" "9 MPix");
}

// 1536 bytes are 1.5 KB and give 2, while 2560 are 2.5 KB and also give 2. INT64_MAX lies just
// under 2^53 KB and rounds up to it; adding half a kilobyte before dividing would overflow there.
TEST(KilobyteText, RoundsHalvesToEven) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  };
  const Case cases[] = {
      {0, "0 KB"},       {511, "0 KB"},        {512, "0 KB"},          {513, "1 KB"},
      {1024, "1 KB"},    {1536, "2 KB"},       {2560, "2 KB"},         {3584, "4 KB"},
      {3538944, "3456 KB"},                    {1099511627776, "1073741824 KB"},
      {INT64_MAX, "9007199254740992 KB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(kv::KilobyteText(c.bytes), c.text);
  }
}

// Only the width decides: a width of zero or less gives no text, whereas a height of 0 is still
// printed.
TEST(DimensionText, IsEmptyWithoutAWidth) {
  EXPECT_EQ(kv::DimensionText(4000, 3000), "4000 x 3000");
  EXPECT_EQ(kv::DimensionText(1, 0), "1 x 0");
  EXPECT_EQ(kv::DimensionText(0, 3000), "");
  EXPECT_EQ(kv::DimensionText(-1, 3000), "");
}

}  // namespace
