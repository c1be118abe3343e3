// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/BitmapHeader.h"

#include <algorithm>
#include <climits>

namespace kv {
namespace {

// Parses the head of a bitmap file and says in words why a picture cannot be read.
// ReadBitmapHeader extracts the fields and refuses only what it cannot represent; BitmapProblem
// then holds them against the file's length, the pixel limit and the supported formats.
// BitmapFileProblem runs both without touching the pixels. The order of the checks matters, as
// later arithmetic relies on limits set by earlier ones.
constexpr std::uint32_t kCoreHeader = 12, kInfoHeader = 40, kOs2Header = 64;
// The file header, the largest information header and the masks a 40-byte one may be followed by.
constexpr std::uint64_t kHeadBytes = 14 + 124;

bool IsKnownHeaderSize(std::uint32_t size) {
  return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == kOs2Header ||
         size == 108 || size == 124;
}

bool UsesMasks(std::uint32_t compression) {
  return compression == static_cast<std::uint32_t>(BitmapCompression::BitFields) ||
         compression == static_cast<std::uint32_t>(BitmapCompression::AlphaBitFields);
}

// The masks the pixels use when the header names none.
std::array<std::uint32_t, 4> DefaultMasks(int bitsPerPixel) {
  // Five bits per colour with the top bit unused. The zero in fourth place means no alpha channel,
  // which the decoder draws as opaque.
  if (bitsPerPixel == 16) return {0x7C00, 0x03E0, 0x001F, 0};
  return {0xFF0000, 0x00FF00, 0x0000FF, 0};
}

std::string SizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

BitmapHeaderRead ReadBitmapHeader(version::ByteSource& source) {
  const auto head = source.Read(0, std::min(kHeadBytes, source.Size()));
  const version::ByteView view(head ? version::Bytes(*head) : version::Bytes());
  if (!head || head->size() < 2 || (*head)[0] != 'B' || (*head)[1] != 'M') return {{}, "it is not a bitmap file"};
  const auto pixelsAt = view.U32(10);
  const auto headerBytes = view.U32(14);
  if (!pixelsAt || !headerBytes) return {{}, "its header is cut short"};
  if (!IsKnownHeaderSize(*headerBytes))
    return {{}, "its information header is of an unknown kind (" + std::to_string(*headerBytes) + " bytes)"};

  BitmapHeader header;
  header.headerBytes = *headerBytes;
  header.pixelsAt = *pixelsAt;
  header.paletteAt = 14 + *headerBytes;
  std::int64_t width = 0, height = 0;
  if (*headerBytes == kCoreHeader) {
    const auto w = view.U16(18), h = view.U16(20), bits = view.U16(24);
    if (!w || !h || !bits) return {{}, "its header is cut short"};
    width = *w;
    height = *h;
    header.bitsPerPixel = *bits;
    header.paletteEntryBytes = 3;
    if (header.bitsPerPixel <= 8) header.paletteEntries = std::uint64_t{1} << header.bitsPerPixel;
  } else {
    const auto w = view.U32(18), h = view.U32(22), compression = view.U32(30), colours = view.U32(46);
    const auto bits = view.U16(28);
    if (!w || !h || !bits || !compression || !colours) return {{}, "its header is cut short"};
    width = static_cast<std::int32_t>(*w);
    height = static_cast<std::int32_t>(*h);
    header.bitsPerPixel = *bits;
    header.compression = *compression;
    if (header.bitsPerPixel <= 8)
      header.paletteEntries = *colours != 0 ? *colours : std::uint64_t{1} << header.bitsPerPixel;
    header.masks = DefaultMasks(header.bitsPerPixel);
    // OS/2 2.x gives numbers 3 and 4 other meanings (Huffman and 24-bit RLE), neither read here.
    if (UsesMasks(header.compression) && *headerBytes != kOs2Header) {
      // A 40-byte header is followed by its masks, which the palette then follows.
      const bool alpha = header.compression == static_cast<std::uint32_t>(BitmapCompression::AlphaBitFields) ||
                         *headerBytes >= 56;
      const int count = alpha ? 4 : 3;
      for (int i = 0; i < count; ++i) {
        const auto mask = view.U32(54 + 4 * static_cast<std::uint64_t>(i));
        if (!mask) return {{}, "its header is cut short"};
        header.masks[static_cast<std::size_t>(i)] = *mask;
      }
      if (*headerBytes == kInfoHeader) header.paletteAt += 4 * static_cast<std::uint64_t>(count);
    }
  }
  if (width <= 0) return {{}, "its width is " + std::to_string(width)};
  if (height == 0) return {{}, "its height is 0"};
  if (height == INT_MIN) return {{}, "its height is out of range"};
  header.width = static_cast<int>(width);
  header.topDown = height < 0;
  header.height = static_cast<int>(height < 0 ? -height : height);
  return {header, {}};
}

std::uint64_t BitmapRowBytes(const BitmapHeader& header) {
  // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which take 3 words or
  // 12 bytes.
  return (static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.bitsPerPixel) + 31) / 32 * 4;
}

// Returns the first problem found, or an empty string when the decoder may go ahead.
std::string BitmapProblem(const BitmapHeader& header, std::uint64_t fileBytes, std::int64_t maxPixels) {
  if (static_cast<std::int64_t>(header.width) * header.height > maxPixels)
    return "it claims to be " + SizeText(header.width, header.height) + " pixels, more than this program shows";
  const int bits = header.bitsPerPixel;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return "it has " + std::to_string(bits) + " bits per pixel, which no common bitmap has";
  using C = BitmapCompression;
  const auto compression = static_cast<C>(header.compression);
  const bool os2 = header.headerBytes == kOs2Header;
  // In a 64-byte OS/2 header this number does not mean JPEG, so it falls through to the general
  // compression message.
  if (compression == C::Jpeg && !os2) return "it holds a JPEG picture inside, which this program does not read";
  if (compression == C::Png) return "it holds a PNG picture inside, which this program does not read";
  const bool readable = compression == C::None || (compression == C::Rle8 && bits == 8) ||
                        (compression == C::Rle4 && bits == 4) ||
                        (!os2 && UsesMasks(header.compression) && (bits == 16 || bits == 32));
  if (!readable)
    return "its compression (number " + std::to_string(header.compression) + " with " + std::to_string(bits) +
           " bits per pixel) is not one this program reads";
  if (bits <= 8 && header.paletteEntries > (std::uint64_t{1} << bits))
    return "it claims " + std::to_string(header.paletteEntries) + " palette colours, more than " +
           std::to_string(bits) + " bits per pixel can choose from";
  // The first comparison keeps the subtraction in the second from wrapping around when the palette
  // is larger than the file.
  if (header.paletteEntries * static_cast<std::uint64_t>(header.paletteEntryBytes) > fileBytes ||
      header.paletteAt > fileBytes - header.paletteEntries * static_cast<std::uint64_t>(header.paletteEntryBytes))
    return "the file ends inside its palette";
  if (header.pixelsAt >= fileBytes) return "the file ends before its pixels begin";
  // The length of RLE data cannot be told from the header, so a file that ends early is noticed
  // only while decoding.
  if (compression == C::None || UsesMasks(header.compression)) {
    // At most a few gigabytes: the pixel count is bounded above.
    const std::uint64_t pixelBytes = BitmapRowBytes(header) * static_cast<std::uint64_t>(header.height);
    // The subtraction cannot wrap, because the pixels were just found to begin inside the file.
    if (pixelBytes > fileBytes - header.pixelsAt) return "the file ends before its pixel rows do";
  }
  return {};
}

std::string BitmapFileProblem(version::ByteSource& source, std::int64_t maxPixels) {
  const BitmapHeaderRead read = ReadBitmapHeader(source);
  return read.header ? BitmapProblem(*read.header, source.Size(), maxPixels) : read.problem;
}

}  // namespace kv
