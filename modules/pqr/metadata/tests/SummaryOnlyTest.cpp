// SPDX-License-Identifier: GPL-3.0-or-later
// Reading only what the summary needs must give the summary and the stated
// size that reading everything gives, for every real picture of every format.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/pqr/metadata/PictureMetadataReader.h"
#include "modules/pqr/metadata/SummaryTags.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> RealPictures() {
  std::vector<std::string> files;
  for (const fs::path& folder : {fs::path(KV_PICTURES_DIR), fs::path(KV_PICTURES_DIR) / "formats"})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() != ".json" && entry.path().extension() != ".md")
        files.push_back(entry.path().string());
  return files;
}

TEST(SummaryOnlyTest, GivesWhatReadingEverythingGivesForTheSummary) {
  const std::vector<std::string> files = RealPictures();
  ASSERT_GE(files.size(), 20u) << "the real pictures are missing: " << KV_PICTURES_DIR;
  kv::PictureMetadataReader everything;
  kv::PictureMetadataReader summary;
  summary.ReadSummaryOnly(true);
  int withMakerNote = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    everything.ProcessFile(file);
    summary.ProcessFile(file);
    EXPECT_EQ(summary.HasExif(), everything.HasExif());
    EXPECT_EQ(summary.StatedWidth(), everything.StatedWidth());
    EXPECT_EQ(summary.StatedHeight(), everything.StatedHeight());
    for (const auto& [name, number] : kv::kSummaryTags) EXPECT_EQ(summary.LookUpValue(name), everything.LookUpValue(name)) << name;
    // What only the pages show is left unread.
    withMakerNote += everything.HasMakerNote() ? 1 : 0;
    EXPECT_FALSE(summary.HasMakerNote());
    EXPECT_TRUE(summary.XmpLines().empty());
  }
  EXPECT_GT(withMakerNote, 5) << "too few pictures with a maker note to show it is left out";
  // The reader reads everything again when told so.
  summary.ReadSummaryOnly(false);
  summary.ProcessFile(files.front());
  everything.ProcessFile(files.front());
  EXPECT_EQ(summary.HasMakerNote(), everything.HasMakerNote());
  EXPECT_EQ(summary.XmpLines(), everything.XmpLines());
}

}  // namespace
