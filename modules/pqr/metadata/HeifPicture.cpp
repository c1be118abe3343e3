// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/HeifPicture.h"

#include <libheif/heif.h>

#include <algorithm>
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

}  // namespace

ForeignPicture DecodeHeif(const std::uint8_t* data, std::size_t size, int boundWidth, int boundHeight) {
  // Newer releases load their decoders only when set up; once for the process.
  static const bool ready = heif_init(nullptr).code == heif_error_Ok;
  if (!ready) return Problem("the HEIF decoder cannot be set up");
  const Context context(heif_context_alloc());
  if (!context) return Problem("there is not enough memory to show it");
  if (heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr).code != heif_error_Ok)
    return Problem("it is no HEIF or AVIF file, or its structure is broken");
  heif_image_handle* rawHandle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
    return Problem("it holds no primary picture");
  const Handle handle(rawHandle);
  const std::uint64_t pixels = std::uint64_t(heif_image_handle_get_width(handle.get())) *
                               std::uint64_t(heif_image_handle_get_height(handle.get()));
  if (pixels == 0) return Problem("its picture has no size");
  // The coded picture is decoded whole before it is cropped: its size, not the crop's, bounds the memory.
  const std::uint64_t coded = std::uint64_t(std::max(0, heif_image_handle_get_ispe_width(handle.get()))) *
                              std::uint64_t(std::max(0, heif_image_handle_get_ispe_height(handle.get())));
  if (std::max(pixels, coded) * 4 > kMaxForeignPictureBytes)
    return Problem("it needs more memory to decode than this program allows");
  if (auto reduced = DecodeReduced(handle.get(), boundWidth, boundHeight)) return std::move(*reduced);
  return DecodeWhole(handle.get());
}

}  // namespace kv
