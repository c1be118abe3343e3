// SPDX-License-Identifier: GPL-3.0-or-later
// The picture part of kelvane-calc, loaded only when pictures are read: it
// alone links the picture-metadata reader and so Exiv2, whose loading would
// otherwise slow every other subcommand. It reads one file at a time and
// hands each one's values to the program, which puts them into text or JSON.

#include "cli/PqrReader.h"

#include <sys/stat.h>

#include <array>
#include <ctime>
#include <exception>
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

// Thrown past the files still to read once take has asked to stop.
struct Stopped {};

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

// What one picture hands over: the texts its views point into.
struct Described {
  std::string date, dimension, sizeText, first, second, orientation, preset;
  std::array<std::string_view, kv::kSummaryRows> values;
  std::vector<std::vector<kv::PageRow>> rows;
  std::vector<std::vector<KvCalcPageRow>> rowViews;
  std::vector<KvCalcPage> pages;
};

// One picture's values; kv::Error when it cannot be read. The pages, which
// can hold many thousands of lines, are split into rows only when asked for.
void Describe(const char* name, bool all, kv::PictureMetadataReader& reader, const kv::Separators& sep,
              const KvCalcPictureRequest& request) {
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
  if (!size) throw kv::Error(std::string(name) + ": not a picture this program reads, or a broken one");
  kv::ResolutionModel resolution;
  resolution.DetectAspectRatio(size->width, size->height);
  const auto preset = resolution.Preset();

  Described d;
  d.date = ModifiedAt(name);
  d.dimension = kv::DimensionText(size->width, size->height);
  d.sizeText = kv::MegapixelText(size->width, size->height, sep) + " / " + kv::KilobyteText(bytes);
  d.first = resolution.FirstTerm();
  d.second = resolution.SecondTerm();
  d.orientation = OrientationName(resolution.GetOrientation());
  d.preset = preset ? std::string(kv::kAspectPresets[static_cast<std::size_t>(*preset)].entry) : "";
  for (std::size_t i = 0; i < kv::kSummaryRows; ++i) d.values[i] = metadata.summary[i];

  const std::pair<const char*, const std::vector<std::string>*> tabs[] = {
      {"EXIF", &metadata.exif},
      {"Maker", &metadata.maker},
      {"IPTC", &metadata.iptc},
      {"Thumbnail", &metadata.thumbnail},
      {"Comment", &metadata.comment},
      {"XMP", &metadata.xmp}};
  if (all) {
    for (const auto& [tab, page] : tabs) {
      auto& rows = d.rows.emplace_back();
      rows.reserve(page->size());
      for (const std::string& line : *page) rows.push_back(kv::SplitPageLine(line));
      auto& views = d.rowViews.emplace_back();
      views.reserve(rows.size());
      for (const kv::PageRow& row : rows) views.push_back({row.name, row.value});
      d.pages.push_back({tab, views.data(), views.size()});
    }
  }

  const KvCalcPicture picture{name,
                              d.date,
                              d.dimension,
                              d.sizeText,
                              size->width,
                              size->height,
                              bytes,
                              {d.first, d.second},
                              d.orientation,
                              d.preset,
                              kv::SummaryCaptions().data(),
                              d.values.data(),
                              metadata.hasExif ? kv::kSummaryRows : 0,
                              d.pages.data(),
                              d.pages.size()};
  if (!request.take(&picture, {}, request.context)) throw Stopped{};
}

}  // namespace

extern "C" int kv_calc_read_pictures(const KvCalcPictureRequest* request) {
  if (request == nullptr || request->version != kKvCalcPicturesVersion ||
      request->requestSize != sizeof(KvCalcPictureRequest) || request->pictureSize != sizeof(KvCalcPicture))
    return kKvCalcPicturesMismatch;
  const KvCalcPictureRequest& r = *request;
  try {
    const kv::Separators sep{std::string(r.decimal), std::string(r.thousands)};
    kv::PictureMetadataReader reader;
    // Without the pages only the summary's few values are put into words.
    reader.ReadSummaryOnly(!r.all);
    // Every file is tried; one that cannot be read only hands its message over.
    for (std::size_t i = 0; i < r.fileCount; ++i) {
      try {
        Describe(r.files[i], r.all, reader, sep, r);
      } catch (const kv::Error& error) {
        if (!r.take(nullptr, error.what(), r.context)) return kKvCalcPicturesStopped;
      }
    }
  } catch (const Stopped&) {
    return kKvCalcPicturesStopped;
  } catch (const std::exception& error) {
    try {
      const std::string message = std::string("The picture reader failed: ") + error.what();
      r.take(nullptr, message, r.context);
    } catch (const std::exception&) {
      r.take(nullptr, "The picture reader failed", r.context);
    }
    return kKvCalcPicturesStopped;
  }
  return kKvCalcPicturesRead;
}
