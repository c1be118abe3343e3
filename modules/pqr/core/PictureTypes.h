// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace kv {

// The kinds of picture file the module reads, told by the name's extension
// (the text from its last "." on, any case; a "." in a folder name does not
// count), as the user sees them.
enum class PictureType { Jpeg, Bitmap, Png, WebP, Tiff, Heif, Raw };

std::optional<PictureType> PictureTypeOf(std::string_view fileName);

// JPEG and bitmap, the two types the window takes unless told to take all.
bool IsClassicPictureType(PictureType type);

// The extensions of a type, upper case with their ".", for file dialogs.
std::initializer_list<std::string_view> ExtensionsOf(PictureType type);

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
