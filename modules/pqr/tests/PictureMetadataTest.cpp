// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "modules/pqr/metadata/ReadPictureMetadata.h"
#include "modules/pqr/metadata/samples/SampleJpeg.h"
#include "modules/pqr/metadata/samples/SampleRaw.h"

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

// A camera raw file whose EXIF states no size (the library drops the sizes of
// an RW2's preview) shows the size its metadata states, as the window and
// the command line do, or nothing; never the bare join. A JPEG keeps it.
TEST(ReadPictureMetadata, ARawFileWithoutExifSizesShowsTheSizeItStates) {
  const std::string folder = testing::TempDir() + "kv-pqr-metadata-raw-";
  const struct {
    const char* what;
    std::string file;
    std::string dimension;
  } cases[] = {
      {"a made RW2 with its sensor's borders",
       folder + "borders.rw2", "1492 x 992"},
      {"a made RW2 without sizes", folder + "sizeless.rw2", ""},
      {"a camera's RW2", std::string(KV_PICTURES_DIR) + "/formats/Panasonic.rw2", "3648 x 2736"},
  };
  samples::WriteFile(cases[0].file, samples::PanasonicRawBytes({{4, 8}, {5, 8}, {6, 1000}, {7, 1500}}, "Panasonic", "DMC-LX3"));
  samples::WriteFile(cases[1].file, samples::PanasonicRawBytes({}, "Panasonic", "DMC-LX3"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kv::PictureMetadataReader reader;
    const kv::PictureMetadata found = kv::ReadPictureMetadata(reader, c.file);
    ASSERT_TRUE(found.hasExif);
    EXPECT_EQ(found.summary[1], "DMC-LX3");
    EXPECT_EQ(found.summary[3], c.dimension);
  }
  std::filesystem::remove(cases[0].file);
  std::filesystem::remove(cases[1].file);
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

TEST(ReadPictureMetadata, LinesThatDifferOnlyInCaseKeepTheOneFoundFirst) {
  samples::Jpeg jpeg = samples::CameraLikeJpeg();
  jpeg.iptc = {{2, 25, "Boats"}, {2, 25, "harbour"}, {2, 25, "boats"}, {2, 25, "BOATS"}, {2, 25, "Harbour"}};
  EXPECT_EQ(Read(jpeg).iptc, (std::vector<std::string>{"Keywords = Boats", "Keywords = harbour"}));
}

// About a megabyte of short keywords over sixteen APP13 segments, the most a
// record of that size takes: every keyword is read and sorted, and a window's
// page shows the first two thousand and how many more there are.
TEST(ReadPictureMetadata, NinetyThousandKeywordsAreAllReadAndAPageShowsTwoThousand) {
  constexpr int kKeywords = 90'908;
  samples::Jpeg jpeg;
  jpeg.exif.emplace();  // without EXIF no page is shown at all
  jpeg.exif->image = {samples::Ascii(0x010F, "Canon")};
  jpeg.iptcSegments = 16;
  // Written from the last down, so the reader's order is not already sorted.
  for (int i = kKeywords - 1; i >= 0; --i) {
    char keyword[8];
    std::snprintf(keyword, sizeof keyword, "k%05d", i);
    jpeg.iptc.push_back({2, 25, keyword});
  }
  kv::PictureMetadata found = Read(jpeg);
  ASSERT_EQ(found.iptc.size(), std::size_t{kKeywords});
  EXPECT_EQ(found.iptc.front(), "Keywords = k00000");
  EXPECT_EQ(found.iptc.back(), "Keywords = k90907");
  EXPECT_TRUE(std::is_sorted(found.iptc.begin(), found.iptc.end()));

  kv::LimitPageLines(found.iptc, kv::kMaxPageLines, kv::Separators{".", ","});
  ASSERT_EQ(found.iptc.size(), kv::kMaxPageLines + 1);
  EXPECT_EQ(found.iptc[kv::kMaxPageLines - 1], "Keywords = k01999");
  EXPECT_EQ(found.iptc.back(), "... and 88,908 more entries");
  const kv::PageRow more = kv::SplitPageLine(found.iptc.back());
  EXPECT_EQ(more.name, "");
  EXPECT_EQ(more.value, "... and 88,908 more entries");
}

// A directory claiming 65,535 entries, as many as its segment holds present:
// read without stalling, and no page of it longer than the window shows.
TEST(ReadPictureMetadata, ADirectoryClaimingSixtyFiveThousandEntriesStaysWithinAPage) {
  const std::string path = testing::TempDir() + "kv-pqr-metadata-crowded.jpg";
  samples::WriteFile(path, samples::CrowdedDirectoryJpeg(65535));
  kv::PictureMetadataReader reader;
  kv::PictureMetadata found = kv::ReadPictureMetadata(reader, path);
  std::filesystem::remove(path);
  EXPECT_TRUE(found.hasExif);
  const std::size_t read = found.exif.size();
  kv::LimitPageLines(found.exif, kv::kMaxPageLines, kv::Separators{".", ""});
  EXPECT_LE(found.exif.size(), kv::kMaxPageLines + 1);
  if (read > kv::kMaxPageLines) {
    EXPECT_EQ(found.exif.back(), "... and " + std::to_string(read - kv::kMaxPageLines) + " more entries");
  }
}

TEST(LimitPageLines, KeepsTheFirstLinesAndSaysHowManyMoreThereAre) {
  const struct {
    std::size_t lines, max;
    std::size_t kept;
    const char* last;  // empty: the last line is a page line
  } cases[] = {
      {0, 2000, 0, ""},
      {5, 5, 5, ""},
      {6, 5, 6, "... and 1 more entry"},
      {7, 5, 6, "... and 2 more entries"},
      {12'345, 2, 3, "... and 12.343 more entries"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    std::vector<std::string> page(c.lines);
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = "Tag = " + std::to_string(i);
    kv::LimitPageLines(page, c.max, kv::Separators{",", "."});
    ASSERT_EQ(page.size(), c.kept);
    if (c.kept == 0) continue;
    EXPECT_EQ(page.front(), "Tag = 0");
    EXPECT_EQ(page.back(), *c.last ? std::string(c.last) : "Tag = " + std::to_string(c.lines - 1));
  }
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
