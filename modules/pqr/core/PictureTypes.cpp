// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kv {
namespace {

// Tells picture kinds apart through one table, which PictureTypeOf searches by upper-cased
// extension and ExtensionsOf indexes by the enum's value. The rows must therefore stand in the
// order of PictureType, and each extension must be upper case with its dot; otherwise a lookup
// misses or returns another type's list.
struct TypeExtensions {
  PictureType type;
  std::initializer_list<std::string_view> extensions;
};

// The camera raw formats are those the metadata library reads.
const std::array<TypeExtensions, 7> kTypes{{
    {PictureType::Jpeg, {".JPG", ".JPE", ".JPEG"}},
    {PictureType::Bitmap, {".BMP"}},
    {PictureType::Png, {".PNG"}},
    {PictureType::WebP, {".WEBP"}},
    {PictureType::Tiff, {".TIF", ".TIFF"}},
    {PictureType::Heif, {".HEIC", ".HEIF", ".HIF", ".AVIF"}},
    {PictureType::Raw, {".CR2", ".CR3", ".CRW", ".DNG", ".NEF", ".NRW", ".ARW", ".SR2", ".SRF", ".ORF", ".RW2",
                        ".RAF", ".PEF", ".MRW", ".SRW"}},
}};

}  // namespace

std::optional<PictureType> PictureTypeOf(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = base.find_last_of('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // The dot stays in the text, as in the table: "a.b.jpeg" gives ".JPEG", while a name ending in
  // "." gives just ".", which matches no row.
  std::string extension(base.substr(dot));
  // toupper is undefined for negative values other than EOF, hence the unsigned char parameter.
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const auto& [type, extensions] : kTypes)
    if (std::ranges::find(extensions, extension) != extensions.end()) return type;
  return std::nullopt;
}

bool IsClassicPictureType(PictureType type) { return type == PictureType::Jpeg || type == PictureType::Bitmap; }

std::initializer_list<std::string_view> ExtensionsOf(PictureType type) {
  return kTypes[static_cast<std::size_t>(type)].extensions;
}

std::optional<PictureSize> FullPictureSize(PictureType type, std::optional<PictureSize> header,
                                           std::optional<PictureSize> stated) {
  // A stated size for any other type is ignored, even when header is empty.
  if (type == PictureType::Raw && stated) return stated;
  return header;
}

}  // namespace kv
