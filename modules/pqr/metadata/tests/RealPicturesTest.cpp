// SPDX-License-Identifier: GPL-3.0-or-later
// The reader against camera files nobody on the project made, compared with
// what a widely used metadata tool reads from them (expected.json) and with
// the maker-note groups the library's own command lists (exiv2_counts.json).
#include <cmath>
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "modules/pqr/metadata/PictureMetadataReader.h"
#include "modules/pqr/metadata/tests/DisplayNumber.h"

namespace {

using nlohmann::json;

// Checks PictureMetadataReader against two lists kept beside the pictures. Pictures() joins the
// lists by file name before any test runs, and each joined pair becomes the parameter of one run
// of every RealPicture test. SetUp reads that picture, and the tests then compare the reader's
// answers with the pair. A missing list, or an expected picture without counts, throws instead of
// leaving pictures out unnoticed.
const std::string kPictures = KV_PICTURES_DIR;

json Load(const std::string& name) {
  std::ifstream file(kPictures + "/" + name);
  if (!file) throw std::runtime_error("The real camera pictures are missing: " + kPictures + "/" + name);
  return json::parse(file);
}

struct Picture {
  json expected;
  json counts;
};

std::vector<Picture> Pictures() {
  std::map<std::string, json> counts;
  // Keyed by name, so the two lists may be in different orders; a name listed twice keeps its last
  // entry.
  for (const json& entry : Load("exiv2_counts.json")) counts[entry["file"]] = entry;
  std::vector<Picture> pictures;
  for (const json& entry : Load("expected.json")) pictures.push_back({entry, counts.at(entry["SourceFile"])});
  return pictures;
}

class RealPicture : public testing::TestWithParam<Picture> {
 protected:
  // GoogleTest makes a new fixture for each test, so nothing one picture leaves in the reader
  // reaches the next.
  void SetUp() override { reader.ProcessFile(kPictures + "/" + Name()); }
  std::string Name() const { return GetParam().expected["SourceFile"]; }
  const json& Expected() const { return GetParam().expected; }

  // The tool's value of the tag in its directory ("IFD0:Make"), when the file has it.
  std::optional<json> Value(const char* key) const {
    const json& grouped = Expected()["grouped"];
    // Reading an absent key of a const json is undefined behaviour, so this check has to come
    // first.
    if (!grouped.contains(key)) return std::nullopt;
    return grouped[key];
  }
  std::optional<std::string> Text(const char* key) const {
    const auto value = Value(key);
    if (!value) return std::nullopt;
    // dump() turns a number into its digits, 400 into "400", but would put quotes around a string.
    return value->is_string() ? value->get<std::string>() : value->dump();
  }

  kv::PictureMetadataReader reader;
};

TEST_P(RealPicture, ShowsTheSameTextsAndCounts) {
  const std::pair<const char*, const char*> same[] = {
      {"Make", "IFD0:Make"},
      {"Model", "IFD0:Model"},
      {"DateTime", "IFD0:ModifyDate"},
      {"ExifImageWidth", "ExifIFD:ExifImageWidth"},
      {"ExifImageLength", "ExifIFD:ExifImageHeight"},
      {"ISOSpeedRatings", "ExifIFD:ISO"},
  };
  for (const auto& [ours, theirs] : same) {
    SCOPED_TRACE(ours);
    // A tag the tool does not list must come back from the reader as an empty text.
    EXPECT_EQ(reader.LookUpValue(ours), Text(theirs).value_or(""));
  }
}

TEST_P(RealPicture, ShowsTheSameNumbers) {
  // The display values round as a photographer reads them: F5.6, 42.3 mm, 1/180 s.
  const kv::tests::SameNumber same[] = {
      {"FNumber", "ExifIFD:FNumber", 0.01},
      {"ExposureTime", "ExifIFD:ExposureTime", 0.03},
      {"FocalLength", "ExifIFD:FocalLength", 0.01},
      {"FocalLengthin35mmFilm", "ExifIFD:FocalLengthIn35mmFormat", 0},
  };
  for (const auto& [ours, theirs, tolerance] : same) {
    SCOPED_TRACE(ours);
    const std::string shown = reader.LookUpValue(ours);
    const auto value = Value(theirs);
    if (!value) {
      EXPECT_EQ(shown, "");
      continue;
    }
    const double expected = *value;
    kv::tests::ExpectNumberNear(shown, expected, tolerance);
  }
}

TEST_P(RealPicture, ShowsTheMakerNoteWhereTheLibraryDecodesIt) {
  const int makerTags = GetParam().counts["makernote_tags"];
  EXPECT_EQ(reader.HasMakerNote(), makerTags > 0);
  int found = 0;
  kv::FoundTag tag;
  // Each call gives the group's next tag until it returns false, so the loop counts them all.
  while (reader.NextTag(kv::TagGroup::MakerNote, tag)) {
    EXPECT_FALSE(tag.name.empty());
    ++found;
  }
  EXPECT_EQ(found, makerTags);
}

TEST_P(RealPicture, ShowsTheThumbnailCommentAndIptc) {
  const json& counts = GetParam().counts;
  EXPECT_EQ(reader.HasExif(), counts["exif"] > 0);
  if (Expected().contains("ThumbnailLength") && Expected()["ThumbnailLength"] > 0) {
    EXPECT_TRUE(reader.HasThumbnail());
    EXPECT_EQ(reader.ThumbnailLength(), Expected()["ThumbnailLength"]);
  }
  // The library finds a preview where the thumbnail is a real JPEG.
  EXPECT_EQ(!reader.ThumbnailPicture().empty(), !counts["previews"].empty());
  const std::string comment = counts["comment"];
  EXPECT_EQ(reader.HasCommentSegment(), !comment.empty());
  // Trailing spaces do not count: "AB  " is cut to "AB". For an empty or all-blank comment the
  // search gives npos, and adding 1 wraps to 0, which leaves an empty text.
  EXPECT_EQ(reader.CommentText(), comment.substr(0, comment.find_last_not_of(' ') + 1));
  EXPECT_EQ(reader.HasIptcSegment(), counts["iptc"] > 0);
  // The reader may give fewer lines than the library lists groups, but not none when there are
  // some.
  EXPECT_LE(reader.IptcLines().size(), counts["iptc"].get<std::size_t>());
  if (counts["iptc"] > 0) {
    EXPECT_FALSE(reader.IptcLines().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, RealPicture, testing::ValuesIn(Pictures()),
                         [](const testing::TestParamInfo<Picture>& info) {
                           std::string name = info.param.expected["SourceFile"];
                           for (char& c : name) {
                             // Test names may hold only letters, digits and underscores, so
                             // "a-1.jpg" becomes "a_1_jpg". The cast matters because isalnum is
                             // undefined for negative values.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
