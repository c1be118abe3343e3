// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/cpg/core/ChapterFormats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kv::GenerateChapterPoints;

// Two chapters with an odd millisecond and no decimals shown: the exports
// still carry the milliseconds.
const kv::ChapterPoints kTwoOdd = GenerateChapterPoints(4005, 3000, 2, 0);

// The loop ties each filter's text to its own extension, so a row with "(*.xml)" in one and
// another ending in the other fails under its filter's name.
TEST(ChapterFormats, TheDefaultComesFirstAndEveryFilterNamesItsExtension) {
  const auto formats = kv::ChapterFormats();
  // Fatal, because formats[0] is read next. A lower bound rather than an exact count lets a
  // further format be added without touching this test.
  ASSERT_GE(formats.size(), 5u);
  EXPECT_EQ(formats[0].filter, "Chapter files (*.txt)");
  EXPECT_EQ(formats[0].extension, "txt");
  for (const auto& format : formats) {
    SCOPED_TRACE(std::string(format.filter));
    EXPECT_NE(format.filter.find("(*." + std::string(format.extension) + ")"), std::string::npos);
  }
}

// Covers the routes through ChapterFormatFor: a known extension beats the filter in either letter
// case, a plain or unknown one leaves the filter in charge, and index 99 falls back to the
// default. A file called just "xml" does not match, since the dot belongs to the ending.
TEST(ChapterFormats, TheTypedExtensionOutranksTheFilter) {
  struct Case {
    const char* fileName;
    std::size_t filterIndex;
    const char* extension;
  };
  const Case cases[] = {
      {"/home/u/KVN-CPG.txt", 0, "txt"},
      {"/home/u/film.xml", 0, "xml"},
      {"/home/u/film.XML", 0, "xml"},
      {"/home/u/film.ogm.txt", 0, "ogm.txt"},
      {"/home/u/film.chapters.txt", 3, "chapters.txt"},
      {"/home/u/film.ffmeta", 1, "ffmeta"},
      // a plain ".txt" or another extension leaves the choice to the filter
      {"/home/u/film.txt", 2, "ogm.txt"},
      {"/home/u/film.ogm", 2, "ogm.txt"},
      {"/home/u/film", 3, "ffmeta"},
      {"/home/u/xml", 0, "txt"},
      {"/home/u/film.txt", 99, "txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    // The left side is a string_view, so this compares characters and not pointers.
    EXPECT_EQ(kv::ChapterFormatFor(c.fileName, c.filterIndex).extension, c.extension);
  }
}

// This format follows the decimals stored in the points. 4005 ms reads 00:00:04 with none and
// 00:00:04.00 with two; the 5 is cut both times.
TEST(TimeCodeFile, IsTheListAsShownWithCrLf) {
  EXPECT_EQ(kv::TimeCodeFile(kTwoOdd), "00:00:00\r\n00:00:04\r\n");
  EXPECT_EQ(kv::TimeCodeFile(GenerateChapterPoints(4005, 3000, 2, 2)),
            "00:00:00.00\r\n00:00:04.00\r\n");
}

// The points ask for no decimals, yet the second start must keep its 005, followed by six zeros.
// Comparing the whole document also fixes the element order, the indentation and the LF line ends.
TEST(MatroskaXml, OneAtomPerChapterWithNanosecondStarts) {
  EXPECT_EQ(kv::MatroskaXml(kTwoOdd),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE Chapters SYSTEM \"matroskachapters.dtd\">\n"
            "<Chapters>\n"
            "  <EditionEntry>\n"
            "    <ChapterAtom>\n"
            "      <ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>\n"
            "      <ChapterDisplay>\n"
            "        <ChapterString>Chapter 01</ChapterString>\n"
            "        <ChapterLanguage>eng</ChapterLanguage>\n"
            "      </ChapterDisplay>\n"
            "    </ChapterAtom>\n"
            "    <ChapterAtom>\n"
            "      <ChapterTimeStart>00:00:04.005000000</ChapterTimeStart>\n"
            "      <ChapterDisplay>\n"
            "        <ChapterString>Chapter 02</ChapterString>\n"
            "        <ChapterLanguage>eng</ChapterLanguage>\n"
            "      </ChapterDisplay>\n"
            "    </ChapterAtom>\n"
            "  </EditionEntry>\n"
            "</Chapters>\n");
}

// Both lines of a chapter share one key, the second with NAME added. The 005 shows that the
// decimals setting of 0 has no effect here.
TEST(OgmSimpleChapters, PairsOfTimeAndName) {
  EXPECT_EQ(kv::OgmSimpleChapters(kTwoOdd),
            "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Chapter 01\n"
            "CHAPTER02=00:00:04.005\nCHAPTER02NAME=Chapter 02\n");
}

// Chapter 01 ends at 4005, where the next one starts. Chapter 02 has no successor, so its end is
// 4005 + 3000 = 7005.
TEST(FfmpegMetadata, ChaptersEndAtTheNextAndTheLastAfterTheInterval) {
  EXPECT_EQ(kv::FfmpegMetadata(kTwoOdd),
            ";FFMETADATA1\n"
            "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=4005\ntitle=Chapter 01\n"
            "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=4005\nEND=7005\ntitle=Chapter 02\n");
}

TEST(VideoDescriptionList, TimestampsWithoutLeadingZeroMinutes) {
  // The starts are 0, 4999, 604999 and 1204999 ms. The 999 is cut each time, and the minutes grow
  // to two digits without padding.
  EXPECT_EQ(kv::VideoDescriptionList(GenerateChapterPoints(4999, 600000, 4, 3)),
            "0:00 Chapter 01\n0:04 Chapter 02\n10:04 Chapter 03\n20:04 Chapter 04\n");
  // 3723000 ms is one hour, two minutes and three seconds: once an hour is shown, the minutes are
  // padded.
  EXPECT_EQ(kv::VideoDescriptionList(GenerateChapterPoints(3723000, 0, 2, 3)),
            "0:00 Chapter 01\n1:02:03 Chapter 02\n");
}

TEST(ChapterExports, EdgesOfTheInputs) {
  // A single chapter is first and last at once, so its end comes from the interval: 0 + 3000.
  const kv::ChapterPoints one = GenerateChapterPoints(4000, 3000, 1, 3);
  EXPECT_EQ(kv::OgmSimpleChapters(one), "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Chapter 01\n");
  EXPECT_EQ(kv::FfmpegMetadata(one),
            ";FFMETADATA1\n\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=3000\ntitle=Chapter 01\n");
  EXPECT_EQ(kv::VideoDescriptionList(one), "0:00 Chapter 01\n");

  // Interval 0: every chapter after the zero point starts at Begin at, and
  // the last one has no length.
  const kv::ChapterPoints still = GenerateChapterPoints(4000, 0, 3, 3);
  // Chapter 02 has no length either, because its end is the start of chapter 03, also 4000.
  EXPECT_EQ(kv::FfmpegMetadata(still),
            ";FFMETADATA1\n"
            "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=4000\ntitle=Chapter 01\n"
            "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=4000\nEND=4000\ntitle=Chapter 02\n"
            "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=4000\nEND=4000\ntitle=Chapter 03\n");

  // The upper ends of the ranges in kChapterSettings. The last start is 30000 + 95 * 30000 =
  // 2880000 ms, which is 48 minutes.
  const kv::ChapterPoints longest = GenerateChapterPoints(30000, 30000, 97, 0);
  const std::string ogm = kv::OgmSimpleChapters(longest);
  EXPECT_NE(ogm.find("CHAPTER97=00:48:00.000\nCHAPTER97NAME=Chapter 97\n"), std::string::npos);
  EXPECT_NE(
      kv::MatroskaXml(longest).find("<ChapterTimeStart>00:48:00.000000000</ChapterTimeStart>\n"
                                    "      <ChapterDisplay>\n"
                                    "        <ChapterString>Chapter 97</ChapterString>"),
      std::string::npos);
  // The last end lies one interval further: 2880000 + 30000 = 2910000.
  EXPECT_NE(kv::FfmpegMetadata(longest).find("START=2880000\nEND=2910000\ntitle=Chapter 97\n"),
            std::string::npos);
  const std::string site = kv::VideoDescriptionList(longest);
  // Seventeen characters are the last line with its line feed, so this also shows that nothing
  // follows it.
  EXPECT_EQ(site.substr(site.size() - 17), "48:00 Chapter 97\n");
}

// A hundred chapters lie beyond the stored maximum of 97, so the points are generated directly.
// The three-digit count pads the first number to 001.
TEST(ChapterExports, NamesWidenPastNinetyNine) {
  const std::string ogm = kv::OgmSimpleChapters(GenerateChapterPoints(1000, 1000, 100, 3));
  EXPECT_EQ(ogm.substr(0, 26), "CHAPTER001=00:00:00.000\nCH");
  EXPECT_NE(ogm.find("CHAPTER100NAME=Chapter 100\n"), std::string::npos);
}

}  // namespace
