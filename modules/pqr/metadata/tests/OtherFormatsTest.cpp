// SPDX-License-Identifier: GPL-3.0-or-later
// The reader against camera and phone files in formats other than JPEG, nobody
// on the project made them, compared with what a widely used metadata tool
// reads from them (formats/expected.json). A value is compared where the
// library has the tag; where it has none the reader must show nothing rather
// than a wrong value.
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "modules/pqr/metadata/PictureMetadataReader.h"
#include "modules/pqr/metadata/tests/DisplayNumber.h"

namespace {

using nlohmann::json;

const std::string kFormats = std::string(KV_PICTURES_DIR) + "/formats";

std::vector<json> Files() {
  std::ifstream file(kFormats + "/expected.json");
  if (!file) throw std::runtime_error("The format pictures are missing: " + kFormats);
  return json::parse(file).get<std::vector<json>>();
}

// The library's words for the eight EXIF orientations.
int OrientationNumber(const std::string& shown) {
  static const std::map<std::string, int> numbers{
      {"top, left", 1},    {"top, right", 2},  {"bottom, right", 3}, {"bottom, left", 4},
      {"left, top", 5},    {"right, top", 6},  {"right, bottom", 7}, {"left, bottom", 8}};
  const auto found = numbers.find(shown);
  return found == numbers.end() ? 0 : found->second;
}

// Files whose size the tool takes from elsewhere than the full picture: the
// CR2's first directory holds a half-size preview, and the RAF's raw data,
// cut away, leaves the tool a placeholder header. The reader states the size
// of the camera's own picture (its EXIF pixel dimensions) for both.
const std::map<std::string, std::pair<int, int>> kFullPictureSizes{
    {"CanonRaw.cr2", {3456, 2304}},
    {"FujiFilm.raf", {1440, 960}},
};

class OtherFormat : public testing::TestWithParam<json> {
 protected:
  void SetUp() override { reader.ProcessFile(kFormats + "/" + Name()); }
  std::string Name() const { return GetParam()["SourceFile"]; }
  const json& Expected() const { return GetParam(); }

  kv::PictureMetadataReader reader;
};

TEST_P(OtherFormat, ShowsTheSameTexts) {
  const std::pair<const char*, const char*> same[] = {
      {"Make", "Make"}, {"Model", "Model"}, {"DateTime", "ModifyDate"}, {"DateTimeOriginal", "DateTimeOriginal"}};
  for (const auto& [ours, theirs] : same) {
    SCOPED_TRACE(ours);
    const std::string shown = reader.LookUpValue(ours);
    if (shown.empty()) continue;  // the library has no such tag
    ASSERT_TRUE(Expected().contains(theirs)) << shown;
    // The tool adds a time zone it finds elsewhere ("+00:00"); the tag has none.
    EXPECT_EQ(shown, Expected()[theirs].get<std::string>().substr(0, shown.size()));
  }
}

TEST_P(OtherFormat, ShowsTheSameNumbers) {
  const kv::tests::SameNumber same[] = {
      {"ISOSpeedRatings", "ISO", 0},
      {"FNumber", "FNumber", 0.02},  // an APEX value shown as F3.6 for 3.56
      {"ExposureTime", "ExposureTime", 0.03},
      {"FocalLength", "FocalLength", 0.01},
      {"FocalLengthin35mmFilm", "FocalLengthIn35mmFormat", 0},
  };
  for (const auto& [ours, theirs, tolerance] : same) {
    SCOPED_TRACE(ours);
    const std::string shown = reader.LookUpValue(ours);
    if (shown.empty()) continue;
    ASSERT_TRUE(Expected().contains(theirs)) << shown;
    const double expected = Expected()[theirs];
    kv::tests::ExpectNumberNear(shown, expected, tolerance);
  }
}

TEST_P(OtherFormat, ShowsTheOrientation) {
  const std::string shown = reader.LookUpValue("Orientation");
  if (shown.empty() || !Expected().contains("Orientation")) return;
  EXPECT_EQ(OrientationNumber(shown), Expected().value("Orientation", 0)) << shown;
}

TEST_P(OtherFormat, StatesTheFullPictureSize) {
  const auto exception = kFullPictureSizes.find(Name());
  const auto [width, height] = exception != kFullPictureSizes.end()
                                   ? exception->second
                                   : std::pair<int, int>(Expected()["ImageWidth"], Expected()["ImageHeight"]);
  EXPECT_EQ(reader.StatedWidth(), width);
  EXPECT_EQ(reader.StatedHeight(), height);
}

TEST_P(OtherFormat, ReadsEveryFileTheToolReadsMakeAndModelOf) {
  EXPECT_EQ(reader.HasExif() || reader.StatedWidth() > 0, true) << reader.Problem();
  if (Expected().contains("Make")) {
    EXPECT_TRUE(reader.HasExif());
    EXPECT_EQ(reader.LookUpValue("Make").empty(), false);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, OtherFormat, testing::ValuesIn(Files()),
                         [](const testing::TestParamInfo<json>& info) {
                           std::string name = info.param["SourceFile"];
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

std::vector<std::string> XmpOf(const std::string& name) {
  kv::PictureMetadataReader reader;
  reader.ProcessFile(kFormats + "/" + name);
  return reader.XmpLines();
}

TEST(OtherFormatXmp, ShowsOnlyWhatTheExifPageLeavesOut) {
  // The DNG copies its EXIF tags into XMP besides a few of XMP's own.
  const std::vector<std::string> dng = XmpOf("DNG.dng");
  ASSERT_FALSE(dng.empty());
  for (const std::string& line : dng) {
    EXPECT_EQ(line.find("Exposure"), std::string::npos) << line;
    EXPECT_EQ(line.find("ISO"), std::string::npos) << line;
  }
  EXPECT_NE(std::find(dng.begin(), dng.end(), "Lens = 18.0-55.0 mm"), dng.end());
}

TEST(OtherFormatXmp, ReadsXmpWithoutExif) {
  EXPECT_EQ(XmpOf("PNG.png"), std::vector<std::string>{"Creator = Phil Harvey"});
  EXPECT_EQ(XmpOf("RIFF.webp"), std::vector<std::string>{"Subject = test"});
}

}  // namespace
