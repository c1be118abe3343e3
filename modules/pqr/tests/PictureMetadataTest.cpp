// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "modules/pqr/core/PictureMetadata.h"
#include "modules/pqr/metadata/samples/SampleJpeg.h"

namespace {

namespace samples = kv::samples;

kv::PictureMetadata Read(const samples::Jpeg& jpeg) {
  // Each test runs in a process of its own beside the others: a file name
  // they shared let one test read the picture another had just written.
  const std::string path = testing::TempDir() + "kv-pqr-metadata-" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".jpg";
  samples::WriteFile(path, samples::JpegBytes(jpeg));
  kv::PictureMetadataReader reader;
  kv::PictureMetadata found = kv::ReadPictureMetadata(reader, path);
  std::filesystem::remove(path);
  return found;
}

TEST(ReadPictureMetadata, SummaryRowsJoinTheirTags) {
  const kv::PictureMetadata found = Read(samples::CameraLikeJpeg());
  ASSERT_TRUE(found.hasExif);
  EXPECT_EQ(found.summary[0], "Canon");
  EXPECT_EQ(found.summary[2], "2024:05:17 14:03:21");
  EXPECT_EQ(found.summary[3], "6000 x 4000");
  EXPECT_EQ(found.summary[10], "50.0 mm (50 mm in 35 mm)");
  EXPECT_EQ(kv::SummaryCaptions()[10], "Focal Length");
}

TEST(ReadPictureMetadata, MissingPartsLeaveTheJoinsStanding) {
  samples::Jpeg jpeg = samples::CameraLikeJpeg();
  std::erase_if(jpeg.exif->photo, [](const samples::Entry& e) {
    return e.tag == 0xA405 || e.tag == 0xA002 || e.tag == 0xA003;
  });
  const kv::PictureMetadata found = Read(jpeg);
  EXPECT_EQ(found.summary[3], " x ");
  EXPECT_EQ(found.summary[10], "50.0 mm ( in 35 mm)");
}

TEST(ReadPictureMetadata, PagesAreSortedIgnoringCaseAndKeepTheThumbnailPlaceAmongThem) {
  const kv::PictureMetadata found = Read(samples::CameraLikeJpeg());
  for (const auto* page : {&found.exif, &found.maker, &found.iptc, &found.thumbnail}) {
    ASSERT_FALSE(page->empty());
    for (std::size_t i = 1; i < page->size(); ++i) {
      std::string a = (*page)[i - 1], b = (*page)[i];
      for (std::string* s : {&a, &b})
        for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_LT(a, b);
    }
  }
  // "FNumber" sorts between "Flash" and "Focal Length" only when case is ignored.
  const auto at = [&](const std::string& line) {
    return std::find(found.exif.begin(), found.exif.end(), line) - found.exif.begin();
  };
  EXPECT_LT(at("Flash = Fired"), at("FNumber = F2.8"));
  EXPECT_LT(at("FNumber = F2.8"), at("Focal Length = 50.0 mm"));
  EXPECT_NE(std::find(found.thumbnail.begin(), found.thumbnail.end(), "Thumbnail Start = 540"),
            found.thumbnail.begin());
  EXPECT_EQ(found.comment, std::vector<std::string>{"Sample picture made by the metadata tests"});
}

TEST(ReadPictureMetadata, WithoutExifNothingIsShownEvenACommentOrIptc) {
  samples::Jpeg jpeg = samples::CameraLikeJpeg();
  jpeg.exif.reset();
  const kv::PictureMetadata found = Read(jpeg);
  EXPECT_FALSE(found.hasExif);
  EXPECT_TRUE(found.comment.empty());
  EXPECT_TRUE(found.iptc.empty());
  EXPECT_EQ(found.summary[3], "");
}

TEST(SplitPageLine, NameBeforeTheFirstEqualsSign) {
  const struct {
    const char* line;
    const char* name;
    const char* value;
  } cases[] = {{"Make = Canon", "Make", "Canon"},
               {"  Note =  a = b ", "Note", "a = b"},
               {"just a comment ", "", "just a comment"},
               {"=", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const kv::PageRow row = kv::SplitPageLine(c.line);
    EXPECT_EQ(row.name, c.name);
    EXPECT_EQ(row.value, c.value);
  }
}

}  // namespace
