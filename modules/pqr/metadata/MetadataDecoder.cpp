// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/MetadataDecoder.h"

#include <exiv2/bmffimage.hpp>
#include <exiv2/cr2image.hpp>
#include <exiv2/crwimage.hpp>
#include <exiv2/error.hpp>
#include <exiv2/exif.hpp>
#include <exiv2/iptc.hpp>
#include <exiv2/jpgimage.hpp>
#include <exiv2/mrwimage.hpp>
#include <exiv2/orfimage.hpp>
#include <exiv2/pngimage.hpp>
#include <exiv2/preview.hpp>
#include <exiv2/rafimage.hpp>
#include <exiv2/rw2image.hpp>
#include <exiv2/tags.hpp>
#include <exiv2/tiffimage.hpp>
#include <exiv2/value.hpp>
#include <exiv2/webpimage.hpp>
#include <exiv2/xmp_exiv2.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

#include "modules/pqr/metadata/DisplayText.h"
#include "modules/pqr/metadata/JpegSegments.h"
#include "modules/pqr/metadata/SourceIo.h"
#include "modules/pqr/metadata/SummaryTags.h"

namespace kv {
namespace {

// A value cell shows a line, not a hex dump of an undecoded block.
constexpr std::size_t kMaxValueChars = 200;
constexpr std::size_t kMaxIptcValueChars = 2000;
constexpr std::size_t kMaxCommentChars = 65535;
constexpr std::size_t kMaxNameChars = 80;

constexpr std::uint16_t kExposureTime = 0x829A;
constexpr std::uint16_t kFocalLengthIn35mm = 0xA405;
constexpr std::uint16_t kExifPointer = 0x8769, kGpsPointer = 0x8825, kInteroperabilityPointer = 0xA005;
constexpr std::uint16_t kMakerNote = 0x927C;
constexpr std::uint16_t kJpegOffset = 0x0201;
constexpr std::uint16_t kJpegLength = 0x0202;
constexpr std::uint16_t kStripOffsets = 0x0111;
constexpr std::uint16_t kStripByteCounts = 0x0117;

void DiscardLogMessage(int, const char*) {}

// The XMP toolkit parses on whichever thread reads a file (the metadata and
// the picture of a raw file are read at once) and is safe only under a lock.
std::mutex xmpLock;
void LockXmp(void* lock, bool on) {
  auto* mutex = static_cast<std::mutex*>(lock);
  if (on)
    mutex->lock();
  else
    mutex->unlock();
}

// The library warns on stderr about every odd file; the user sees our problem
// text instead. Its XMP toolkit and its reader of HEIF, AVIF and CR3 are set
// up here once, before any thread reads: neither is safe to set up twice at once.
void PrepareLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::LogMsg::setHandler(DiscardLogMessage);
    Exiv2::XmpParser::initialize(LockXmp, &xmpLock);
    Exiv2::enableBMFF(true);
  });
}

// The formats read besides JPEG, which has its own path, each with the
// library's test of its first bytes and its reader, tried in this order (a
// CR2 is a TIFF file too). The library knows more (videos, PostScript,
// Photoshop files); a file of those is refused as a text file named .jpg
// would be, so none of their readers ever runs.
struct OtherFormat {
  bool (*is)(Exiv2::BasicIo&, bool advance);
  Exiv2::Image::AutoPtr (*open)(Exiv2::BasicIo::AutoPtr, bool create);
};
constexpr OtherFormat kOtherFormats[] = {
    {Exiv2::isCr2Type, Exiv2::newCr2Instance},   {Exiv2::isCrwType, Exiv2::newCrwInstance},
    {Exiv2::isMrwType, Exiv2::newMrwInstance},   {Exiv2::isOrfType, Exiv2::newOrfInstance},
    {Exiv2::isRw2Type, Exiv2::newRw2Instance},   {Exiv2::isRafType, Exiv2::newRafInstance},
    {Exiv2::isTiffType, Exiv2::newTiffInstance}, {Exiv2::isPngType, Exiv2::newPngInstance},
    {Exiv2::isWebPType, Exiv2::newWebPInstance}, {Exiv2::isBmffType, Exiv2::newBmffInstance},
};

const OtherFormat* FormatOf(version::ByteSource& source) {
  SourceIo probe(source);
  for (const OtherFormat& format : kOtherFormats) {
    try {
      if (probe.seek(0, Exiv2::BasicIo::beg) == 0 && format.is(probe, false)) return &format;
    } catch (const std::exception&) {
      // A test that throws on a short or odd head has simply not recognised the file.
    }
  }
  return nullptr;
}

std::optional<std::string> ExposureTimeText(const Exiv2::Exifdatum& datum) {
  const Exiv2::Rational time = datum.toRational();
  if (time.first <= 0 || time.second <= 0) return std::nullopt;
  const double seconds = static_cast<double>(time.first) / time.second;
  if (seconds < 0.3) return "1/" + std::to_string(std::lround(1 / seconds)) + " s";
  const long tenths = std::lround(seconds * 10);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + " s";
}

// A comment in UCS-2 as the library shows one, "charset=Unicode" and its
// text, decoded here: the library's converter refuses any surrogate, and the
// text then came out as its raw bytes, a zero between every two letters. The
// byte order is the one a byte-order mark gives, else the EXIF data's.
std::string UnicodeComment(const Exiv2::CommentValue& comment) {
  std::string_view text(comment.value_);
  text.remove_prefix(std::min<std::size_t>(8, text.size()));  // the character code
  bool bigEndian = comment.byteOrder_ == Exiv2::bigEndian;
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    bigEndian = text[0] == '\xFE';
    text.remove_prefix(2);
  }
  return std::string("charset=") + Exiv2::CommentValue::CharsetInfo::name(Exiv2::CommentValue::unicode) + " " +
         Utf16ToUtf8(text, bigEndian);
}

std::string ShownValue(const Exiv2::Exifdatum& datum, const Exiv2::ExifData& data) {
  if (datum.groupName() == "Photo" && datum.count() > 0) {
    // A 35 mm equivalent is a whole number of millimetres.
    if (datum.tag() == kFocalLengthIn35mm && datum.toLong() > 0) return std::to_string(datum.toLong()) + " mm";
    if (datum.tag() == kExposureTime) {
      if (auto text = ExposureTimeText(datum)) return *text;
    }
  }
  try {
    if (const auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&datum.value());
        comment != nullptr && comment->charsetId() == Exiv2::CommentValue::unicode)
      return DisplayText(UnicodeComment(*comment), kMaxValueChars);
    return DisplayText(datum.print(&data), kMaxValueChars);
  } catch (const std::exception&) {
    // Some interpretations fail on values of the wrong shape; the plain value still reads.
    return DisplayText(datum.toString(), kMaxValueChars);
  }
}

// A tag or data set the library has no name for is shown by none: its number
// and raw value would mean nothing to a user.
template <typename Datum>
bool IsUnknown(const Datum& datum) {
  return datum.tagName().starts_with("0x");
}

// Directory pointers are the file's layout, and a maker note the library
// could not decode is only bytes: neither is anything a user reads.
bool IsLayoutOrBytes(std::uint16_t tag) {
  return tag == kExifPointer || tag == kGpsPointer || tag == kInteroperabilityPointer || tag == kMakerNote;
}

template <typename Datum>
std::string ShownName(const Datum& datum) {
  const std::string label = datum.tagLabel();
  return DisplayText(label.empty() ? datum.tagName() : label, kMaxNameChars);
}

std::int64_t ThumbnailValue(const Exiv2::ExifData& data, std::uint16_t tag, bool sum) {
  std::int64_t total = 0;
  for (const auto& datum : data) {
    if (datum.groupName() != "Thumbnail" || datum.tag() != tag) continue;
    const long count = sum ? datum.count() : std::min(datum.count(), 1L);
    for (long i = 0; i < count; ++i) total += datum.toLong(i);
    return total;
  }
  return 0;
}

void AddExif(const Exiv2::ExifData& data, MetadataContents& contents, MetadataDetail detail) {
  const bool summaryOnly = detail == MetadataDetail::Summary;
  for (const auto& datum : data) {
    if (summaryOnly && !IsSummaryTag(datum.tag())) continue;
    const std::string group = datum.groupName();
    const bool thumbnail = group == "Thumbnail";
    const bool maker = Exiv2::ExifTags::isMakerGroup(group);
    if (summaryOnly && (thumbnail || maker)) continue;
    // "MakerNote" is the library's own record of where the maker note lay.
    if (group == "MakerNote" || IsUnknown(datum) || (!thumbnail && !maker && IsLayoutOrBytes(datum.tag()))) continue;
    TagRecord record{datum.tag(), datum.tagName(), {ShownName(datum), ShownValue(datum, data)}};
    (thumbnail ? contents.thumbnailTags : maker ? contents.makerTags : contents.mainTags).push_back(std::move(record));
  }
  if (summaryOnly) return;

  const Exiv2::ExifThumbC thumbnail(data);
  const Exiv2::DataBuf bytes = thumbnail.copy();
  if (bytes.size_ <= 0) return;
  contents.hasThumbnail = true;
  const bool jpegTag = ThumbnailValue(data, kJpegLength, false) > 0;
  contents.thumbnailStart = ThumbnailValue(data, jpegTag ? kJpegOffset : kStripOffsets, false);
  contents.thumbnailLength = ThumbnailValue(data, jpegTag ? kJpegLength : kStripByteCounts, true);
  const bool isJpeg = std::string(thumbnail.mimeType()) == "image/jpeg" && bytes.size_ > 3 &&
                      bytes.pData_[0] == 0xFF && bytes.pData_[1] == 0xD8 && bytes.pData_[2] == 0xFF;
  if (isJpeg) contents.thumbnailJpeg.assign(bytes.pData_, bytes.pData_ + bytes.size_);
}

void DecodeExif(const std::vector<std::uint8_t>& tiff, MetadataContents& contents, MetadataDetail detail) {
  Exiv2::ExifData data;
  if (tiff.empty()) return;
  try {
    Exiv2::ExifParser::decode(data, tiff.data(), static_cast<std::uint32_t>(tiff.size()));
  } catch (const std::exception&) {
    if (contents.problem.empty()) contents.problem = "has damaged EXIF data";
  }
  AddExif(data, contents, detail);
}

void AddIptc(const Exiv2::IptcData& data, MetadataContents& contents) {
  for (const auto& datum : data) {
    if (IsUnknown(datum)) continue;
    contents.iptcLines.push_back(ShownName(datum) + " = " + DisplayText(datum.print(), kMaxIptcValueChars));
  }
}

void DecodeIptc(const std::vector<std::uint8_t>& photoshop, MetadataContents& contents) {
  // IPTC data may be split over several resource blocks; they are read as one.
  std::vector<std::uint8_t> iptc;
  const Exiv2::byte* at = photoshop.data();
  const Exiv2::byte* const end = at + photoshop.size();
  const Exiv2::byte* record = nullptr;
  std::uint32_t headerSize = 0;
  std::uint32_t dataSize = 0;
  while (at < end && Exiv2::Photoshop::locateIptcIrb(at, end - at, &record, &headerSize, &dataSize) == 0) {
    contents.hasIptc = true;
    iptc.insert(iptc.end(), record + headerSize, record + headerSize + dataSize);
    at = record + headerSize + dataSize + (dataSize & 1);
  }
  if (iptc.empty()) return;

  Exiv2::IptcData data;
  if (Exiv2::IptcParser::decode(data, iptc.data(), static_cast<std::uint32_t>(iptc.size())) != 0) {
    if (contents.problem.empty()) contents.problem = "has damaged IPTC data";
  }
  AddIptc(data, contents);
}

// What the EXIF page shows already is left out: cameras and editors copy the
// EXIF and TIFF tags into XMP, and the same values twice would only hide the
// few that are XMP's own (ratings, keywords, edits).
bool MirrorsExif(const Exiv2::Xmpdatum& datum, bool hasExif) {
  const std::string prefix = datum.groupName();
  return hasExif && (prefix == "exif" || prefix == "tiff" || prefix == "exifEX");
}

void AddXmp(const Exiv2::XmpData& data, MetadataContents& contents) {
  for (const auto& datum : data) {
    if (MirrorsExif(datum, contents.hasExif)) continue;
    std::string value;
    try {
      value = datum.print();
    } catch (const std::exception&) {
      value = datum.toString();
    }
    contents.xmpLines.push_back(ShownName(datum) + " = " + DisplayText(value, kMaxIptcValueChars));
  }
}

// A JPEG's XMP packet, read by the library's parser as it reads the other
// formats': a packet it cannot parse gives no lines and no problem.
void DecodeXmp(const std::string& packet, MetadataContents& contents) {
  Exiv2::XmpData data;
  if (Exiv2::XmpParser::decode(data, packet) == 0) AddXmp(data, contents);
}

long FirstNumber(const Exiv2::ExifData& data, const char* key) {
  const auto found = data.findKey(Exiv2::ExifKey(key));
  return found == data.end() || found->count() == 0 ? 0 : found->toLong();
}

// Panasonic's raw directory states where the picture lies on the sensor; the
// library reads the right and bottom edges under the names of a width and height.
void StatePanasonicSize(const Exiv2::ExifData& data, MetadataContents& contents) {
  const long top = FirstNumber(data, "Exif.PanasonicRaw.SensorTopBorder");
  const long left = FirstNumber(data, "Exif.PanasonicRaw.SensorLeftBorder");
  const long bottom = FirstNumber(data, "Exif.PanasonicRaw.ImageHeight");
  const long right = FirstNumber(data, "Exif.PanasonicRaw.ImageWidth");
  if (right > left && bottom > top) {
    contents.statedWidth = right - left;
    contents.statedHeight = bottom - top;
  }
}

// A format other than JPEG, read whole by the library through our own I/O.
void ReadOtherFormat(version::ByteSource& source, MetadataContents& contents, MetadataDetail detail) {
  const OtherFormat* format = FormatOf(source);
  if (format == nullptr) {
    contents.problem = "holds no picture data this program reads";
    return;
  }
  const Exiv2::Image::AutoPtr image = format->open(Exiv2::BasicIo::AutoPtr(new SourceIo(source)), false);
  if (image.get() == nullptr) {
    contents.problem = "holds no picture data this program reads";
    return;
  }
  try {
    image->readMetadata();
  } catch (const std::exception&) {
    // What was read before the damage still shows.
    contents.problem = "has damaged metadata";
  }
  contents.statedWidth = image->pixelWidth();
  contents.statedHeight = image->pixelHeight();
  if (image->imageType() == Exiv2::ImageType::rw2) StatePanasonicSize(image->exifData(), contents);
  contents.hasExif = !image->exifData().empty();
  if (contents.hasExif) AddExif(image->exifData(), contents, detail);
  contents.hasIptc = !image->iptcData().empty();
  if (detail == MetadataDetail::Pages) {
    AddIptc(image->iptcData(), contents);
    AddXmp(image->xmpData(), contents);
  }
  if (const std::string comment = image->comment(); !comment.empty()) {
    contents.hasComment = true;
    contents.comment = DisplayText(comment, kMaxCommentChars);
  }
}

}  // namespace

MetadataContents ReadMetadata(version::ByteSource& source, MetadataDetail detail) {
  PrepareLibrary();
  MetadataContents contents;
  try {
    const std::optional<JpegSegments> segments = ReadJpegSegments(source);
    if (!segments) {
      ReadOtherFormat(source, contents, detail);
      return contents;
    }
    if (segments->truncated) contents.problem = "ends early or is damaged; its metadata may be incomplete";
    if (segments->comment) {
      contents.hasComment = true;
      contents.comment = DisplayText(*segments->comment, kMaxCommentChars);
    }
    if (!segments->photoshop.empty() && detail == MetadataDetail::Pages) DecodeIptc(segments->photoshop, contents);
    if (segments->hasExif) {
      contents.hasExif = true;
      DecodeExif(segments->exif, contents, detail);
    }
    // After the EXIF data, which decides what of the XMP the EXIF page shows already.
    if (segments->xmp && detail == MetadataDetail::Pages) DecodeXmp(*segments->xmp, contents);
  } catch (const std::exception&) {
    // Exiv2::AnyError is a std::exception too. What was read before stays.
    contents.problem = "has damaged metadata";
  }
  return contents;
}

std::optional<std::vector<std::uint8_t>> LargestJpegPreview(version::ByteSource& source) {
  PrepareLibrary();
  try {
    const OtherFormat* format = FormatOf(source);
    if (format == nullptr) return std::nullopt;
    Exiv2::Image::AutoPtr image;
    try {
      image = format->open(Exiv2::BasicIo::AutoPtr(new SourceIo(source)), false);
    } catch (const std::exception&) {
      return std::nullopt;
    }
    if (image.get() == nullptr) return std::nullopt;
    try {
      image->readMetadata();
    } catch (const std::exception&) {
      return std::vector<std::uint8_t>();  // damaged past where previews are told
    }
    const Exiv2::PreviewManager previews(*image);
    // Listed from the smallest to the largest.
    const Exiv2::PreviewPropertiesList found = previews.getPreviewProperties();
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
      if (it->mimeType_ != "image/jpeg") continue;
      const Exiv2::PreviewImage preview = previews.getPreviewImage(*it);
      return std::vector<std::uint8_t>(preview.pData(), preview.pData() + preview.size());
    }
    return std::vector<std::uint8_t>();
  } catch (const std::exception&) {
    // The file is one of the formats; its previews are damaged.
    return std::vector<std::uint8_t>();
  }
}

}  // namespace kv
