// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "modules/pqr/metadata/PictureMetadataReader.h"
#include "modules/pqr/metadata/samples/SampleJpeg.h"
#include "tests/support/TempFolder.h"

namespace {

using kv::FoundTag;
using kv::PictureMetadataReader;
using kv::TagGroup;
using kv::test::TempFolder;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAreArray;

// Reading moves the reader's place in the group: the list starts where the last call stopped and
// leaves the group at its end. A second call gives an empty list until Restart() or another file.
std::vector<std::pair<std::string, std::string>> AllTags(PictureMetadataReader& reader, TagGroup group) {
  std::vector<std::pair<std::string, std::string>> tags;
  FoundTag tag;
  while (reader.NextTag(group, tag)) tags.emplace_back(tag.name, tag.value);
  return tags;
}

// Empty unless ReadThumbnailDirectory() was called for the current file.
std::vector<std::pair<std::string, std::string>> ThumbnailTags(PictureMetadataReader& reader) {
  std::vector<std::pair<std::string, std::string>> tags;
  FoundTag tag;
  while (reader.NextThumbnailTag(tag)) tags.emplace_back(tag.name, tag.value);
  return tags;
}

// Whether the reader found EXIF, metadata, a maker note, a thumbnail, a
// comment segment and an IPTC segment, in that order.
std::array<bool, 6> SortsFound(const PictureMetadataReader& reader) {
  return {reader.HasExif(),      reader.HasMetadata(),       reader.HasMakerNote(),
          reader.HasThumbnail(), reader.HasCommentSegment(), reader.HasIptcSegment()};
}

// A picture made for the one test.
class MadePicture : public testing::Test {
 protected:
  // Each call overwrites the same file and has the same reader process it again, so a test can go
  // through many pictures in a loop. JpegBytes needs no namespace here because its argument's type
  // belongs to kv::samples.
  void Read(const kv::samples::Jpeg& jpeg) { reader.ProcessFile(folder.Write("made.jpg", JpegBytes(jpeg))); }

  TempFolder folder;
  PictureMetadataReader reader;
};

// SetUp runs before each test, so each starts with the camera picture freshly read and no tag
// taken yet.
class CameraPicture : public MadePicture {
 protected:
  void SetUp() override { Read(kv::samples::CameraLikeJpeg()); }
};

TEST_F(CameraPicture, HasEverySortOfData) {
  EXPECT_EQ(reader.Problem(), "");
  EXPECT_EQ(SortsFound(reader), (std::array{true, true, true, true, true, true}));
}

TEST_F(CameraPicture, ListsTheMainTagsInTheOrderFoundWithReadableNamesAndValues) {
  const auto tags = AllTags(reader, TagGroup::MainDirectories);
  // Stops the test on a wrong count, since the next check takes the first three elements and would
  // run past the end of a shorter list.
  ASSERT_EQ(tags.size(), 20u);
  // Only these three are checked for their place; the checks that follow accept their tags
  // anywhere in the list.
  EXPECT_THAT(std::vector(tags.begin(), tags.begin() + 3),
              ElementsAre(Pair("Manufacturer", "Canon"), Pair("Model", "Canon EOS 5D Mark IV"), Pair("Orientation", "top, left")));
  EXPECT_THAT(tags, Contains(Pair("Exposure Time", "1/60 s")));
  EXPECT_THAT(tags, Contains(Pair("FNumber", "F2.8")));
  EXPECT_THAT(tags, Contains(Pair("Flash", "Fired")));
  EXPECT_THAT(tags, Contains(Pair("Metering Mode", "Center weighted average")));
  EXPECT_THAT(tags, Contains(Pair("Focal Length", "50.0 mm")));
  EXPECT_THAT(tags, Contains(Pair("Focal Length In 35mm Film", "50 mm")));
  // The structure's pointers and the maker note's raw bytes are no data a user reads.
  for (const auto& [name, value] : tags) {
    EXPECT_THAT(name, testing::Not(testing::HasSubstr("Pointer")));
    EXPECT_NE(name, "Maker Note");
  }
}

// A user comment in UCS-2 ("UNICODE") shows as its text whatever surrogates
// it holds, each unpaired one replaced, as decoders of UTF-16 show it.
TEST_F(MadePicture, AUnicodeUserCommentShowsAsTextWithUnpairedSurrogatesReplaced) {
  const struct {
    const char* what;
    kv::samples::Bytes text;  // after the character code
    const char* shown;
  } cases[] = {
      {"plain", {0, 'H', 0, 'i', 0, 0xE9, 0, '!'}, "charset=Unicode Hi\u00E9!"},
      {"an unpaired high surrogate", {0, 'H', 0, 'i', 0xD8, 0x3D, 0, '!'}, "charset=Unicode Hi\uFFFD!"},
      {"an unpaired low surrogate", {0xDE, 0x00, 0, 'o', 0, 'k'}, "charset=Unicode \uFFFDok"},
      {"a pair", {0, 'a', 0xD8, 0x3D, 0xDE, 0x00}, "charset=Unicode a\U0001F600"},
      {"little-endian after its mark", {0xFF, 0xFE, 'O', 0, 'K', 0, 0x3D, 0xD8}, "charset=Unicode OK\uFFFD"},
      {"ended by zeros", {0, 'e', 0, 'n', 0, 'd', 0, 0, 0, 0}, "charset=Unicode end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kv::samples::Bytes comment{'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
    comment.insert(comment.end(), c.text.begin(), c.text.end());
    kv::samples::Jpeg jpeg;
    jpeg.exif = kv::samples::Exif{};
    jpeg.exif->photo.push_back(kv::samples::Undefined(0x9286, comment));
    Read(jpeg);
    EXPECT_THAT(AllTags(reader, TagGroup::MainDirectories), Contains(Pair("User Comment", c.shown)));
  }
}

TEST_F(CameraPicture, RestartStartsEveryGroupAgain) {
  const auto first = AllTags(reader, TagGroup::MainDirectories);
  FoundTag tag;
  // The first list used the group up, and asking again must not quietly start over.
  EXPECT_FALSE(reader.NextTag(TagGroup::MainDirectories, tag));
  reader.Restart();
  EXPECT_EQ(AllTags(reader, TagGroup::MainDirectories), first);
}

TEST_F(CameraPicture, DecodesTheMakerNote) {
  // ElementsAre takes exactly these four in this order, so a maker-note tag that is newly shown,
  // renamed or moved fails here.
  EXPECT_THAT(AllTags(reader, TagGroup::MakerNote),
              ElementsAre(Pair("File Number", "117-0342"), Pair("Serial Number", "001254919"),
                          Pair("ModelID", "EOS 5D Mark IV"), Pair("Serial Number Format", "Format 1")));
}

TEST_F(CameraPicture, LooksUpTheSummaryNamesByTagNumberWhateverTheLibraryCallsThem) {
  const std::pair<const char*, const char*> expected[] = {
      {"Make", "Canon"},
      {"Model", "Canon EOS 5D Mark IV"},
      {"DateTime", "2024:05:17 14:03:21"},
      {"ExifImageWidth", "6000"},
      {"ExifImageLength", "4000"},
      {"ISOSpeedRatings", "400"},
      {"FNumber", "F2.8"},
      {"ExposureTime", "1/60 s"},
      {"ExposureProgram", "Aperture priority"},
      {"ExposureMode", "Auto"},
      {"Flash", "Fired"},
      {"FocalLength", "50.0 mm"},
      {"FocalLengthin35mmFilm", "50 mm"},
      {"MeteringMode", "Center weighted average"},
      {"WhiteBalance", "Auto"},
      {"fnumber", "F2.8"},                 // without regard to case
      {"Orientation", "top, left"},        // any other tag by its name
      {"Exposure Time", "1/60 s"},         // or by its readable name
      {"SerialNumber", "001254919"},        // maker-note tags too
      {"GPSLatitude", ""},                 // a tag the file lacks
  };
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    // A tag the file lacks gives an empty string, not an error, which is how callers tell that
    // there is no value.
    EXPECT_EQ(reader.LookUpValue(name), value);
  }
}

TEST_F(CameraPicture, GivesTheThumbnailDirectoryOnlyOnceRead) {
  // ProcessFile alone does not offer these tags, although HasThumbnail() is already true.
  EXPECT_THAT(ThumbnailTags(reader), IsEmpty());
  reader.ReadThumbnailDirectory();
  const auto tags = ThumbnailTags(reader);
  EXPECT_THAT(tags, Contains(Pair("Compression", "JPEG (old-style)")));
  EXPECT_THAT(tags, Contains(Pair("JPEG Interchange Format Length", "304")));
  // 304 is the size of TinyJpeg, the embedded picture, and stands in the tag's text as well;
  // another sample picture needs both changed.
  EXPECT_EQ(reader.ThumbnailLength(), 304);
  // The first 8 bytes are the TIFF header, so no thumbnail can start there. A file without one
  // gives 0.
  EXPECT_GT(reader.ThumbnailStart(), 8);
  EXPECT_EQ(reader.ThumbnailPicture(), kv::samples::TinyJpeg());
}

TEST_F(CameraPicture, GivesTheCommentAndTheIptcLines) {
  EXPECT_EQ(reader.CommentText(), "Sample picture made by the metadata tests");
  // The two keywords stay separate lines: a repeated data set is neither joined with the earlier
  // one nor replaces it.
  EXPECT_THAT(reader.IptcLines(),
              ElementsAre("Object Name = Harbour at dawn", "Keywords = harbour", "Keywords = boats",
                          "By-line = A. Photographer", "City = Kiel",
                          "Caption = Fishing boats leaving the harbour at dawn"));
}

TEST_F(CameraPicture, ForgetsThePreviousFile) {
  reader.ReadThumbnailDirectory();
  reader.ProcessFile(folder.Write("plain.jpg", kv::samples::TinyJpeg()));
  EXPECT_EQ(reader.Problem(), "");
  EXPECT_EQ(SortsFound(reader), (std::array<bool, 6>{}));
  EXPECT_THAT(AllTags(reader, TagGroup::MainDirectories), IsEmpty());
  EXPECT_THAT(AllTags(reader, TagGroup::MakerNote), IsEmpty());
  EXPECT_THAT(ThumbnailTags(reader), IsEmpty());
  EXPECT_EQ(reader.ThumbnailStart(), 0);
  EXPECT_EQ(reader.ThumbnailLength(), 0);
  EXPECT_THAT(reader.ThumbnailPicture(), IsEmpty());
  EXPECT_EQ(reader.CommentText(), "");
  EXPECT_THAT(reader.IptcLines(), IsEmpty());
  EXPECT_EQ(reader.LookUpValue("Make"), "");
}

// The segments are independent: each may come without the others.
TEST_F(MadePicture, ReadsCommentAndIptcWithoutExif) {
  kv::samples::Jpeg jpeg;
  jpeg.comment = "only words";
  // Record 2, number 120 is the caption. With exif left unset, HasMetadata() has to be true on the
  // strength of the comment and the IPTC data alone.
  jpeg.iptc = {{2, 120, "a caption"}};
  Read(jpeg);
  EXPECT_FALSE(reader.HasExif());
  EXPECT_TRUE(reader.HasMetadata());
  EXPECT_EQ(reader.CommentText(), "only words");
  EXPECT_THAT(reader.IptcLines(), ElementsAre("Caption = a caption"));
}

// XMP lists what the EXIF page does not show already: with EXIF, the
// camera's make it copies is left out. A packet the parser refuses gives no
// lines, as in the other formats.
TEST_F(MadePicture, ReadsTheXmpSegmentLeavingOutWhatTheExifPageShows) {
  kv::samples::Jpeg alone;
  alone.xmp = kv::samples::XmpPacket();
  kv::samples::Jpeg withExif = kv::samples::CameraLikeJpeg();
  withExif.xmp = kv::samples::XmpPacket();
  kv::samples::Jpeg damaged;
  damaged.xmp = kv::samples::XmpPacket().substr(0, 120);
  const struct {
    const char* what;
    const kv::samples::Jpeg& jpeg;
    std::vector<std::string> lines;
  } cases[] = {
      {"without EXIF", alone, {"Creator = A. Photographer", "Make = Canon", "Rating = 4"}},
      {"with EXIF", withExif, {"Creator = A. Photographer", "Rating = 4"}},
      {"damaged", damaged, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Read(c.jpeg);
    EXPECT_THAT(reader.XmpLines(), UnorderedElementsAreArray(c.lines));
    EXPECT_EQ(reader.Problem(), "");
  }
}

TEST_F(MadePicture, SkipsIptcDataSetsWithoutAKnownName) {
  kv::samples::Jpeg jpeg;
  // Number 199 has no name to show, so its line is dropped, while the segment still counts as
  // present. An empty list of lines therefore does not mean that there is no IPTC segment.
  jpeg.iptc = {{2, 199, "private"}, {2, 90, "Kiel"}};
  Read(jpeg);
  EXPECT_TRUE(reader.HasIptcSegment());
  EXPECT_THAT(reader.IptcLines(), ElementsAre("City = Kiel"));
}

TEST_F(MadePicture, CountsAThumbnailThatIsNoJpegButGivesNoPicture) {
  kv::samples::Jpeg jpeg;
  jpeg.exif.emplace();
  jpeg.exif->image = {kv::samples::Ascii(0x010F, "Maker")};
  // Not empty, so it is written with its offset and length and counts as a thumbnail. The bytes
  // lack the 0xFF 0xD8 a JPEG starts with, so ThumbnailPicture() stays empty.
  jpeg.exif->thumbnail = kv::samples::Bytes(28, 0);  // the placeholder some tools write
  Read(jpeg);
  EXPECT_TRUE(reader.HasThumbnail());
  EXPECT_EQ(reader.ThumbnailLength(), 28);
  EXPECT_THAT(reader.ThumbnailPicture(), IsEmpty());
}

TEST_F(MadePicture, ShowsExposureTimesAsACameraDoes) {
  // Short times are shown as one over the rounded quotient: 877/100000 gives 100000 / 877 =
  // 114.03, so 1/114. The change to decimals lies between 1/4, still a fraction, and 3/10, shown
  // as 0.3.
  const struct {
    std::uint32_t numerator, denominator;
    const char* shown;
  } cases[] = {
      {1, 60, "1/60 s"},     {10, 600, "1/60 s"}, {877, 100000, "1/114 s"}, {1, 4000, "1/4000 s"},
      {1, 4, "1/4 s"},       {3, 10, "0.3 s"},    {1, 1, "1 s"},             {13, 10, "1.3 s"},
      {30, 1, "30 s"},       {299, 10, "29.9 s"},
  };
  for (const auto& [numerator, denominator, shown] : cases) {
    SCOPED_TRACE(shown);
    kv::samples::Jpeg jpeg;
    // The member starts as an empty optional, and using -> on it before this would be undefined
    // behaviour.
    jpeg.exif.emplace();
    jpeg.exif->photo = {kv::samples::Rational(0x829A, numerator, denominator)};
    Read(jpeg);
    EXPECT_EQ(reader.LookUpValue("ExposureTime"), shown);
  }
}

TEST_F(MadePicture, ShowsTheFocalLengthWithoutA35mmValue) {
  kv::samples::Jpeg jpeg;
  jpeg.exif.emplace();
  jpeg.exif->photo = {kv::samples::Rational(0x920A, 185, 10)};
  Read(jpeg);
  EXPECT_EQ(reader.LookUpValue("FocalLength"), "18.5 mm");
  // The 35 mm value is shown only from its own tag, not worked out from the 185/10 = 18.5 mm given
  // here.
  EXPECT_EQ(reader.LookUpValue("FocalLengthin35mmFilm"), "");
}

}  // namespace
