// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/HeifPicture.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "modules/pqr/core/FittedSize.h"
#include "modules/pqr/core/YCbCrReduction.h"

namespace kv {
namespace {

template <typename T, void (*Release)(T*)>
struct Releaser {
  void operator()(T* p) const { Release(p); }
};
using Context = std::unique_ptr<heif_context, Releaser<heif_context, heif_context_free>>;
using Handle = std::unique_ptr<const heif_image_handle, Releaser<const heif_image_handle, heif_image_handle_release>>;
using Options = std::unique_ptr<heif_decoding_options, Releaser<heif_decoding_options, heif_decoding_options_free>>;
using Image = std::unique_ptr<const heif_image, Releaser<const heif_image, heif_image_release>>;
using Nclx = std::unique_ptr<heif_color_profile_nclx, Releaser<heif_color_profile_nclx, heif_nclx_color_profile_free>>;

constexpr const char* kDamaged =
    "its picture data is damaged or cut short, or coded in a way this program cannot decode";

// What libheif reads, taken from the source a bounded piece at a time. A
// file mapped whole would come into memory whole: libheif 1.15 reads every
// top-level box while it parses, the coded data among them, into a copy of
// its own. A read the source cannot give (a file cut short meanwhile) gives
// zeros, as libheif ends the program on a failed read; the source tells
// that it changed.
class SourceReader {
 public:
  explicit SourceReader(version::ByteSource& source) : source_(source) {}
  static const heif_reader kCalls;

 private:
  static constexpr std::uint64_t kPiece = 1 << 20;
  static SourceReader& Of(void* self) { return *static_cast<SourceReader*>(self); }
  static std::int64_t Position(void* self) { return std::int64_t(Of(self).position_); }
  static int Seek(std::int64_t position, void* self) {
    Of(self).position_ = std::uint64_t(std::max<std::int64_t>(0, position));
    return 0;
  }
  static heif_reader_grow_status WaitForSize(std::int64_t size, void* self) {
    return size >= 0 && std::uint64_t(size) <= Of(self).source_.Size() ? heif_reader_grow_status_size_reached
                                                                       : heif_reader_grow_status_size_beyond_eof;
  }
  static int Read(void* data, std::size_t size, void* self) {
    SourceReader& reader = Of(self);
    auto* to = static_cast<std::uint8_t*>(data);
    for (std::size_t done = 0; done < size;) {
      const std::size_t piece = std::min<std::size_t>(size - done, kPiece);
      const auto bytes = reader.source_.Read(reader.position_ + done, piece);
      if (bytes)
        std::memcpy(to + done, bytes->data(), piece);
      else
        std::memset(to + done, 0, piece);
      done += piece;
    }
    reader.position_ += size;
    return 0;
  }

  version::ByteSource& source_;
  std::uint64_t position_ = 0;
};

const heif_reader SourceReader::kCalls{1, &SourceReader::Position, &SourceReader::Read, &SourceReader::Seek,
                                       &SourceReader::WaitForSize};

ForeignPicture Problem(const std::string& problem) {
  ForeignPicture picture;
  picture.problem = problem;
  return picture;
}

// The matrix of the decoded samples: their own colour description, else
// BT.601 in full range. libheif takes that when a picture states none, and
// converts to it the samples of a picture whose item states another.
std::optional<YCbCrMatrix> MatrixOf(const heif_image* image) {
  heif_color_profile_nclx* raw = nullptr;
  if (heif_image_get_nclx_color_profile(image, &raw).code != heif_error_Ok || raw == nullptr) return YCbCrMatrix{};
  const Nclx nclx(raw);
  return MatrixFromCode(nclx->matrix_coefficients, nclx->full_range_flag != 0);
}

// The picture reduced from its 4:2:0 planes as decoded, so libheif neither
// converts 12 M pixels to RGB nor are 48 MB of them scaled afterwards; none
// when anything about it is not as this expects, for the full conversion.
std::optional<ForeignPicture> DecodeReduced(const heif_image_handle* handle, int boundWidth, int boundHeight) {
  if (heif_image_handle_has_alpha_channel(handle) || heif_image_handle_get_luma_bits_per_pixel(handle) != 8 ||
      heif_image_handle_get_chroma_bits_per_pixel(handle) != 8)
    return std::nullopt;
  // At its full size libheif's own conversion is exact and nothing is saved.
  // libheif turns and mirrors the planes as decoded: along an odd side that
  // puts chroma a luma sample off, which its own conversion avoids.
  const int width = heif_image_handle_get_width(handle);
  const int height = heif_image_handle_get_height(handle);
  const FittedSize stated = FitWithin(width, height, boundWidth, boundHeight);
  if (stated.width == 0 || (stated.width == width && stated.height == height) || width % 2 != 0 || height % 2 != 0)
    return std::nullopt;
  const Options options(heif_decoding_options_alloc());
  heif_image* rawImage = nullptr;
  const heif_error decoded = heif_decode_image(handle, &rawImage, heif_colorspace_YCbCr, heif_chroma_420,
                                               options.get());
  // Damaged data would fail the full conversion's decoding just the same.
  if (decoded.code == heif_error_Invalid_input || decoded.code == heif_error_Decoder_plugin_error)
    return Problem(kDamaged);
  if (decoded.code != heif_error_Ok) return std::nullopt;
  const Image image(rawImage);
  if (heif_image_get_colorspace(image.get()) != heif_colorspace_YCbCr ||
      heif_image_get_chroma_format(image.get()) != heif_chroma_420)
    return std::nullopt;
  YCbCr420Planes planes;
  planes.width = heif_image_get_width(image.get(), heif_channel_Y);
  planes.height = heif_image_get_height(image.get(), heif_channel_Y);
  const FittedSize fitted = FitWithin(planes.width, planes.height, boundWidth, boundHeight);
  if (fitted.width == 0 || (fitted.width == planes.width && fitted.height == planes.height) || planes.width % 2 != 0 ||
      planes.height % 2 != 0)
    return std::nullopt;
  for (const heif_channel channel : {heif_channel_Y, heif_channel_Cb, heif_channel_Cr})
    if (heif_image_get_bits_per_pixel_range(image.get(), channel) != 8) return std::nullopt;
  if (heif_image_get_width(image.get(), heif_channel_Cb) < (planes.width + 1) / 2 ||
      heif_image_get_height(image.get(), heif_channel_Cb) < (planes.height + 1) / 2 ||
      heif_image_get_width(image.get(), heif_channel_Cr) < (planes.width + 1) / 2 ||
      heif_image_get_height(image.get(), heif_channel_Cr) < (planes.height + 1) / 2)
    return std::nullopt;
  planes.y = heif_image_get_plane_readonly(image.get(), heif_channel_Y, &planes.yStride);
  planes.cb = heif_image_get_plane_readonly(image.get(), heif_channel_Cb, &planes.cbStride);
  planes.cr = heif_image_get_plane_readonly(image.get(), heif_channel_Cr, &planes.crStride);
  if (planes.y == nullptr || planes.cb == nullptr || planes.cr == nullptr || planes.yStride < planes.width ||
      planes.cbStride < (planes.width + 1) / 2 || planes.crStride < (planes.width + 1) / 2)
    return std::nullopt;
  const std::optional<YCbCrMatrix> matrix = MatrixOf(image.get());
  if (!matrix) return std::nullopt;

  ForeignPicture picture;
  picture.width = planes.width;
  picture.height = planes.height;
  picture.rgbaWidth = fitted.width;
  picture.rgbaHeight = fitted.height;
  picture.stride = fitted.width * 4;
  const auto pixels = std::make_shared<std::vector<std::uint8_t>>(std::size_t(picture.stride) *
                                                                  std::size_t(fitted.height));
  ReduceYCbCr420ToRgba(planes, *matrix, fitted.width, fitted.height, pixels->data(), picture.stride);
  picture.rgba = std::shared_ptr<const std::uint8_t>(pixels, pixels->data());
  return picture;
}

// The whole picture as libheif converts it to RGBA.
ForeignPicture DecodeWhole(const heif_image_handle* handle) {
  const Options options(heif_decoding_options_alloc());
  heif_image* rawImage = nullptr;
  if (heif_decode_image(handle, &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get()).code !=
      heif_error_Ok)
    return Problem(kDamaged);
  const std::shared_ptr<const heif_image> image(rawImage, heif_image_release);
  int stride = 0;
  const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  if (plane == nullptr || width <= 0 || height <= 0 || stride < width * 4)
    return Problem("its picture data is damaged or cut short");
  ForeignPicture picture;
  picture.width = picture.rgbaWidth = width;
  picture.height = picture.rgbaHeight = height;
  picture.stride = stride;
  picture.rgba = std::shared_ptr<const std::uint8_t>(image, plane);
  return picture;
}

// What decoding a picture may take: its coded size, not its crop's, as the
// coded picture is decoded whole before it is cropped.
bool WithinMemory(const heif_image_handle* handle) {
  const std::uint64_t pixels = std::uint64_t(std::max(0, heif_image_handle_get_width(handle))) *
                               std::uint64_t(std::max(0, heif_image_handle_get_height(handle)));
  const std::uint64_t coded = std::uint64_t(std::max(0, heif_image_handle_get_ispe_width(handle))) *
                              std::uint64_t(std::max(0, heif_image_handle_get_ispe_height(handle)));
  return std::max(pixels, coded) * 4 <= kMaxForeignPictureBytes;
}

// The picture reduced or whole, as its samples allow.
ForeignPicture DecodeFor(const heif_image_handle* handle, int boundWidth, int boundHeight) {
  if (auto reduced = DecodeReduced(handle, boundWidth, boundHeight)) return std::move(*reduced);
  return DecodeWhole(handle);
}

// A thumbnail in the primary's proportions: one of its sides is the other's
// at the primary's proportions to within two pixels, as encoders round the
// sides of a reduced picture to even numbers.
bool Proportional(int w, int h, int width, int height) {
  const std::int64_t crossed = std::int64_t(w) * height - std::int64_t(h) * width;
  return std::abs(crossed) <= 2 * std::int64_t(width) || std::abs(crossed) <= 2 * std::int64_t(height);
}

// The primary picture from the smallest of its thumbnails that still covers
// what the primary shows within the bound, in its proportions: a phone's
// picture decoded whole takes tens of times the memory of the view it is
// shown in. None when no thumbnail fits or one fails to decode, for the
// primary to be decoded.
std::optional<ForeignPicture> DecodeFromThumbnail(const heif_image_handle* primary, int boundWidth, int boundHeight) {
  const int width = heif_image_handle_get_width(primary);
  const int height = heif_image_handle_get_height(primary);
  const FittedSize shown = FitWithin(width, height, boundWidth, boundHeight);
  if (shown.width == 0 || (shown.width == width && shown.height == height)) return std::nullopt;
  const int count = heif_image_handle_get_number_of_thumbnails(primary);
  if (count <= 0) return std::nullopt;
  std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
  ids.resize(static_cast<std::size_t>(heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count)));
  Handle chosen;
  for (const heif_item_id id : ids) {
    heif_image_handle* raw = nullptr;
    if (heif_image_handle_get_thumbnail(primary, id, &raw).code != heif_error_Ok || raw == nullptr) continue;
    Handle thumbnail(raw);
    const int w = heif_image_handle_get_width(thumbnail.get());
    const int h = heif_image_handle_get_height(thumbnail.get());
    const bool covers = w >= shown.width && h >= shown.height;
    if (!covers || !Proportional(w, h, width, height) || !WithinMemory(thumbnail.get())) continue;
    if (!chosen || std::int64_t(w) * h < std::int64_t(heif_image_handle_get_width(chosen.get())) *
                                             heif_image_handle_get_height(chosen.get()))
      chosen = std::move(thumbnail);
  }
  if (!chosen) return std::nullopt;
  ForeignPicture picture = DecodeFor(chosen.get(), shown.width, shown.height);
  if (!picture.problem.empty()) return std::nullopt;
  picture.width = width;
  picture.height = height;
  return picture;
}

}  // namespace

ForeignPicture DecodeHeif(version::ByteSource& source, int boundWidth, int boundHeight) {
  // Newer releases load their decoders only when set up; once for the process.
  static const bool ready = heif_init(nullptr).code == heif_error_Ok;
  if (!ready) return Problem("the HEIF decoder cannot be set up");
  const Context context(heif_context_alloc());
  if (!context) return Problem("there is not enough memory to show it");
  SourceReader reader(source);
  if (heif_context_read_from_reader(context.get(), &SourceReader::kCalls, &reader, nullptr).code != heif_error_Ok)
    return Problem("it is no HEIF or AVIF file, or its structure is broken");
  heif_image_handle* rawHandle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
    return Problem("it holds no primary picture");
  const Handle handle(rawHandle);
  if (heif_image_handle_get_width(handle.get()) <= 0 || heif_image_handle_get_height(handle.get()) <= 0)
    return Problem("its picture has no size");
  if (auto thumbnail = DecodeFromThumbnail(handle.get(), boundWidth, boundHeight)) return std::move(*thumbnail);
  if (!WithinMemory(handle.get())) return Problem("it needs more memory to decode than this program allows");
  return DecodeFor(handle.get(), boundWidth, boundHeight);
}

}  // namespace kv
