// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/PictureMetadataReader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "modules/pqr/metadata/MetadataContents.h"
#include "modules/pqr/metadata/MetadataDecoder.h"
#include "modules/pqr/metadata/RegularFileSource.h"
#include "modules/pqr/metadata/SummaryTags.h"

namespace kv {
namespace {

// Only A to Z are folded, so bytes of UTF-8 letters outside ASCII must match exactly; texts of
// different length never match.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// The cursor moves only when a tag is handed out. At the end the caller's tag stays untouched, and
// further calls keep returning false until the cursor is reset.
bool Next(const std::vector<TagRecord>& tags, std::size_t& cursor, FoundTag& tag) {
  if (cursor >= tags.size()) return false;
  tag = tags[cursor++].shown;
  return true;
}

}  // namespace

// The contents exist from the start, so the getters can dereference them before a file has been
// processed and then report nothing found.
PictureMetadataReader::PictureMetadataReader() : contents_(std::make_unique<MetadataContents>()) {}

PictureMetadataReader::~PictureMetadataReader() = default;

void PictureMetadataReader::ReadSummaryOnly(bool only) {
  detail_ = only ? MetadataDetail::Summary : MetadataDetail::Pages;
}

void PictureMetadataReader::ProcessFile(const std::string& fileName) {
  *contents_ = {};
  Restart();
  thumbnailDirectoryRead_ = false;
  try {
    RegularFileSource file(fileName);
    if (!file.Problem().empty()) {
      contents_->problem = file.Problem();
      return;
    }
    *contents_ = ReadMetadata(file, detail_);
    // What was read of it may be part old, part new, or zeros: none of it is shown.
    if (file.Changed()) {
      *contents_ = {};
      contents_->problem = "changed while it was read";
    }
    if (!contents_->problem.empty()) contents_->problem = fileName + " " + contents_->problem;
  } catch (const std::exception&) {
    // Only memory can run out here; the file then simply gives no data.
    *contents_ = {};
    contents_->problem = "Not enough memory to read " + fileName;
  }
}

const std::string& PictureMetadataReader::Problem() const { return contents_->problem; }

bool PictureMetadataReader::HasExif() const { return contents_->hasExif; }

// XMP lines or a stated size alone do not count as metadata here.
bool PictureMetadataReader::HasMetadata() const {
  return contents_->hasExif || contents_->hasComment || contents_->hasIptc;
}

// Also false after a summary read, which leaves maker tags out.
bool PictureMetadataReader::HasMakerNote() const { return !contents_->makerTags.empty(); }

bool PictureMetadataReader::HasThumbnail() const { return contents_->hasThumbnail; }

void PictureMetadataReader::Restart() { mainCursor_ = makerCursor_ = thumbnailCursor_ = 0; }

// Each group has its own cursor, so walks through the two can be interleaved.
bool PictureMetadataReader::NextTag(TagGroup group, FoundTag& tag) {
  return group == TagGroup::MakerNote ? Next(contents_->makerTags, makerCursor_, tag)
                                      : Next(contents_->mainTags, mainCursor_, tag);
}

// Decodes nothing: the tags came with ProcessFile, and this only lets NextThumbnailTag hand them
// out until the next file.
void PictureMetadataReader::ReadThumbnailDirectory() { thumbnailDirectoryRead_ = true; }

bool PictureMetadataReader::NextThumbnailTag(FoundTag& tag) {
  return thumbnailDirectoryRead_ && Next(contents_->thumbnailTags, thumbnailCursor_, tag);
}

std::int64_t PictureMetadataReader::ThumbnailStart() const { return contents_->thumbnailStart; }

std::int64_t PictureMetadataReader::ThumbnailLength() const { return contents_->thumbnailLength; }

// Empty when the thumbnail is not a JPEG, even though HasThumbnail is true.
std::vector<std::uint8_t> PictureMetadataReader::ThumbnailPicture() const { return contents_->thumbnailJpeg; }

bool PictureMetadataReader::HasCommentSegment() const { return contents_->hasComment; }

const std::string& PictureMetadataReader::CommentText() const { return contents_->comment; }

bool PictureMetadataReader::HasIptcSegment() const { return contents_->hasIptc; }

std::vector<std::string> PictureMetadataReader::IptcLines() const { return contents_->iptcLines; }

std::vector<std::string> PictureMetadataReader::XmpLines() const { return contents_->xmpLines; }

std::int64_t PictureMetadataReader::StatedWidth() const { return contents_->statedWidth; }

std::int64_t PictureMetadataReader::StatedHeight() const { return contents_->statedHeight; }

std::string PictureMetadataReader::LookUpValue(std::string_view tagName) const {
  const auto valueOf = [](const std::vector<TagRecord>& tags, const auto& matches) -> std::string {
    const auto found = std::ranges::find_if(tags, matches);
    return found == tags.end() ? std::string() : found->shown.value;
  };
  const auto summary = std::ranges::find_if(kSummaryTags, [&](const auto& entry) {
    return SameIgnoringCase(entry.first, tagName);
  });
  // A summary name is looked up by tag number among the main tags only; if the file lacks that
  // tag, the result is empty without trying the names below.
  if (summary != kSummaryTags.end()) {
    return valueOf(contents_->mainTags, [&](const TagRecord& tag) { return tag.number == summary->second; });
  }
  const auto named = [&](const TagRecord& tag) {
    return SameIgnoringCase(tag.tagName, tagName) || SameIgnoringCase(tag.shown.name, tagName);
  };
  const std::string value = valueOf(contents_->mainTags, named);
  // A main tag with an empty value counts as missing, so a maker tag of the same name can still
  // answer.
  return value.empty() ? valueOf(contents_->makerTags, named) : value;
}

}  // namespace kv
