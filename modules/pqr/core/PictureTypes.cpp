// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kv {
namespace {

using enum PictureDecoding;

// The camera raw formats are those the metadata library reads.
const std::array<PictureTypeTraits, 7> kTypes{{
    {PictureType::Jpeg, {".JPG", ".JPE", ".JPEG"}, "JPEG", Jpeg, "jpeg", true, false, false},
    {PictureType::Bitmap, {".BMP"}, "BMP", Bitmap, {}, true, false, false},
    {PictureType::Png, {".PNG"}, "PNG", ImagePlugin, "png", false, false, false},
    {PictureType::WebP, {".WEBP"}, "WebP", ImagePlugin, "webp", false, false, false},
    {PictureType::Tiff, {".TIF", ".TIFF"}, "TIFF", ImagePlugin, "tiff", false, false, false},
    {PictureType::Heif, {".HEIC", ".HEIF", ".HIF", ".AVIF"}, "HEIF or AVIF", Library, {}, false, false, true},
    {PictureType::Raw,
     {".CR2", ".CR3", ".CRW", ".DNG", ".NEF", ".NRW", ".ARW", ".SR2", ".SRF", ".ORF", ".RW2", ".RAF", ".PEF", ".MRW",
      ".SRW"},
     "camera raw",
     RawPreview,
     {},
     false,
     true,
     true},
}};

}  // namespace

std::span<const PictureTypeTraits> PictureTypes() { return kTypes; }

const PictureTypeTraits& TraitsOf(PictureType type) {
  return *std::ranges::find(kTypes, type, &PictureTypeTraits::type);
}

std::optional<PictureType> PictureTypeOf(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = base.find_last_of('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string extension(base.substr(dot));
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const PictureTypeTraits& traits : kTypes)
    if (std::ranges::find(traits.extensions, extension) != traits.extensions.end()) return traits.type;
  return std::nullopt;
}

std::optional<PictureSize> FullPictureSize(PictureType type, std::optional<PictureSize> header,
                                           std::optional<PictureSize> stated) {
  if (TraitsOf(type).sizeInMetadata && stated) return stated;
  return header;
}

}  // namespace kv
