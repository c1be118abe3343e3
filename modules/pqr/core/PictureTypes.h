// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace kv {

// The kinds of picture file the module reads, told by the name's extension
// (the text from its last "." on, any case; a "." in a folder name does not
// count), as the user sees them; a header reader tells the same kinds by
// their content.
enum class PictureType { Jpeg, Bitmap, Png, WebP, Tiff, Heif, Raw };

// Who decodes a type's picture.
enum class PictureDecoding {
  Jpeg,         // libjpeg, reduced while it decodes
  Bitmap,       // the core's reader, reduced as its rows are read
  ImagePlugin,  // an image plugin named by the type's plugin name, whole, then reduced
  Library,      // the picture library (libheif)
  RawPreview,   // the picture library finds a raw file's largest JPEG preview
};

struct PictureTypeTraits {
  PictureType type;
  // Upper case with their ".", in the order the file dialog lists them.
  std::initializer_list<std::string_view> extensions;
  std::string_view name;  // as the user knows it, for messages
  PictureDecoding decoding;
  std::string_view plugin;  // the image plugin that reads it, where one does
  bool classic;             // taken also when the window is not told to take all types
  // The size comes from the file's metadata, its header has none to give.
  bool sizeInMetadata;
  // A container that states its size apart from the coded picture: the size
  // shows even when the picture cannot.
  bool sizeOutlivesPicture;
};

// Every type, in the order of the enumeration and of the file dialog's filter.
std::span<const PictureTypeTraits> PictureTypes();
const PictureTypeTraits& TraitsOf(PictureType type);

std::optional<PictureType> PictureTypeOf(std::string_view fileName);

// The full picture's size: camera raw files state it in their metadata (the
// picture at the head of a raw file, where there is one, is a preview), every
// other type in its own header; a raw file that states none falls back on
// its header. Nothing when neither is known.
struct PictureSize {
  int width = 0;
  int height = 0;
};
std::optional<PictureSize> FullPictureSize(PictureType type, std::optional<PictureSize> header,
                                           std::optional<PictureSize> stated);

}  // namespace kv
