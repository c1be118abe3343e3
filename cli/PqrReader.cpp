// SPDX-License-Identifier: GPL-3.0-or-later
// The picture part of kelvane-calc, loaded only when pictures are read: it
// alone links the picture-metadata reader and so Exiv2, whose loading would
// otherwise slow every other subcommand. Its one entry point takes and gives
// JSON text through plain C, so no C++ object crosses between the program and
// this library, which may each carry their own C++ run-time library.

#include "cli/PqrReader.h"

#include <sys/stat.h>

#include <new>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/Error.h"
#include "common/core/Separators.h"
#include "modules/pqr/core/AspectRatio.h"
#include "modules/pqr/core/PictureHeader.h"
#include "modules/pqr/core/PictureMetadata.h"
#include "modules/pqr/core/PictureSizeText.h"
#include "modules/pqr/core/PictureTypes.h"
#include "modules/pqr/core/ResolutionModel.h"
#include "modules/pqr/metadata/ReadPictureMetadata.h"
#include "modules/pqr/metadata/RegularFileSource.h"

namespace {

struct Found {
  std::vector<std::string> lines;
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
};

// The last-write time in local time, as ISO 8601.
std::string ModifiedAt(const std::string& name) {
  struct stat st {};
  std::tm local{};
  char text[32] = "";
  if (::stat(name.c_str(), &st) == 0 && ::localtime_r(&st.st_mtime, &local) != nullptr)
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

std::string OrientationName(kv::Orientation orientation) {
  switch (orientation) {
    case kv::Orientation::Portrait:
      return "Portrait";
    case kv::Orientation::Landscape:
      return "Landscape";
    case kv::Orientation::Square:
      return "Square";
    case kv::Orientation::None:
      break;
  }
  return "";
}

// A caption and its value in two columns.
std::string Row(std::string_view caption, const std::string& value) {
  std::string row(caption);
  row.resize(15, ' ');
  return row + value;
}

// One picture's lines and JSON object; kv::Error when it cannot be read. The
// pages, which can hold many thousands of lines, are made only in the form
// that is printed: the answer crosses into the program as JSON, and a second
// copy of every line would cost more than reading the picture.
void Describe(const std::string& name, bool all, bool json, kv::PictureMetadataReader& reader,
              const kv::Separators& sep, Found& report) {
  // A regular file only (a pipe must not hang the program), and one that is
  // not says what it is, as the picture reader says it.
  kv::RegularFileSource file(name);
  if (!file.Problem().empty()) throw kv::Error(file.Problem());
  const auto bytes = static_cast<std::int64_t>(file.Size());
  const auto header = kv::ReadPictureDimensions(file);
  const kv::PictureMetadata metadata = kv::ReadPictureMetadata(reader, name);
  // A name of no known type is read by its content: a header the core reads
  // makes it a picture of that header's kind, else its metadata's size is taken as a raw file's.
  const kv::PictureType type = kv::PictureTypeOf(name).value_or(header ? kv::PictureType::Jpeg : kv::PictureType::Raw);
  const auto size = kv::FullPictureSize(
      type, header ? std::optional<kv::PictureSize>({header->width, header->height}) : std::nullopt,
      metadata.statedWidth > 0 ? std::optional<kv::PictureSize>({metadata.statedWidth, metadata.statedHeight})
                               : std::nullopt);
  if (!size) throw kv::Error(name + ": not a picture this program reads, or a broken one");
  kv::ResolutionModel resolution;
  resolution.DetectAspectRatio(size->width, size->height);
  const auto preset = resolution.Preset();
  const std::string presetEntry =
      preset ? std::string(kv::kAspectPresets[static_cast<std::size_t>(*preset)].entry) : "";
  const std::string date = ModifiedAt(name);

  auto& lines = report.lines;
  if (!lines.empty()) lines.push_back("");
  lines.push_back(std::filesystem::path(name).filename().string());
  lines.push_back(Row("Date", date));
  lines.push_back(Row("Dimension", kv::DimensionText(size->width, size->height)));
  lines.push_back(Row(
      "Size", kv::MegapixelText(size->width, size->height, sep) + " / " + kv::KilobyteText(bytes)));
  lines.push_back(Row("Aspect ratio", resolution.FirstTerm() + " : " + resolution.SecondTerm()));
  lines.push_back(Row("Orientation", OrientationName(resolution.GetOrientation())));
  lines.push_back(Row("Preset", presetEntry));

  nlohmann::ordered_json picture = {{"file", name},
                                    {"date", date},
                                    {"width", size->width},
                                    {"height", size->height},
                                    {"bytes", bytes},
                                    {"ratio", {resolution.FirstTerm(), resolution.SecondTerm()}},
                                    {"orientation", OrientationName(resolution.GetOrientation())},
                                    {"preset", presetEntry}};
  auto& summary = picture["summary"] = nlohmann::ordered_json::object();
  if (metadata.hasExif) {
    lines.push_back("EXIF summary");
    for (std::size_t i = 0; i < kv::kSummaryRows; ++i) {
      lines.push_back("  " + Row(kv::SummaryCaptions()[i], metadata.summary[i]));
      summary[std::string(kv::SummaryCaptions()[i])] = metadata.summary[i];
    }
  }
  const std::pair<const char*, const std::vector<std::string>*> tabs[] = {
      {"EXIF", &metadata.exif},
      {"Maker", &metadata.maker},
      {"IPTC", &metadata.iptc},
      {"Thumbnail", &metadata.thumbnail},
      {"Comment", &metadata.comment},
      {"XMP", &metadata.xmp}};
  if (all && json) {
    auto& pages = picture["pages"] = nlohmann::ordered_json::object();
    for (const auto& [tab, page] : tabs) {
      auto& rows = pages[tab] = nlohmann::ordered_json::array();
      for (const std::string& line : *page) {
        const kv::PageRow row = kv::SplitPageLine(line);
        rows.push_back({{"name", row.name}, {"value", row.value}});
      }
    }
  } else if (all) {
    for (const auto& [tab, page] : tabs) {
      if (page->empty()) continue;
      lines.push_back(tab);
      for (const std::string& line : *page) {
        const kv::PageRow row = kv::SplitPageLine(line);
        lines.push_back("  " + (row.name.empty() ? row.value : row.name + " = " + row.value));
      }
    }
  }
  report.json.push_back(std::move(picture));
}

}  // namespace

extern "C" int kv_calc_read_pictures(const char* const* files, int fileCount, int all, int json,
                                     const char* decimal, const char* thousands, KvCalcAnswerFn take,
                                     void* context) {
  try {
    nlohmann::ordered_json answer;
    try {
      const kv::Separators sep{decimal, thousands};
      Found found;
      std::vector<std::string> failures;
      kv::PictureMetadataReader reader;
      // Without the pages only the summary's few values are put into words.
      reader.ReadSummaryOnly(all == 0);
      // Every file is tried; one that cannot be read only adds its message.
      for (int i = 0; i < fileCount; ++i) {
        try {
          Describe(files[i], all != 0, json != 0, reader, sep, found);
        } catch (const kv::Error& error) {
          failures.push_back(error.what());
        }
      }
      answer = {{"lines", found.lines}, {"json", found.json}, {"failures", failures}};
    } catch (const std::exception& error) {
      answer = {{"lines", nlohmann::json::array()},
                {"json", nullptr},
                {"failures", {std::string("The picture reader failed: ") + error.what()}}};
    }
    const std::string text = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    take(text.data(), text.size(), context);
    return 0;
  } catch (const std::bad_alloc&) {
    return 1;
  }
}
