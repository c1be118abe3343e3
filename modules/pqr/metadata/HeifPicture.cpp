// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/metadata/HeifPicture.h"

#include <libheif/heif.h>

#include <memory>

namespace kv {
namespace {

template <typename T, void (*Release)(T*)>
struct Releaser {
  void operator()(T* p) const { Release(p); }
};
using Context = std::unique_ptr<heif_context, Releaser<heif_context, heif_context_free>>;
using Handle = std::unique_ptr<const heif_image_handle, Releaser<const heif_image_handle, heif_image_handle_release>>;
using Options = std::unique_ptr<heif_decoding_options, Releaser<heif_decoding_options, heif_decoding_options_free>>;

ForeignPicture Problem(const std::string& problem) {
  ForeignPicture picture;
  picture.problem = problem;
  return picture;
}

}  // namespace

ForeignPicture DecodeHeif(const std::uint8_t* data, std::size_t size) {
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
  const std::uint64_t pixels =
      std::uint64_t(heif_image_handle_get_width(handle.get())) * std::uint64_t(heif_image_handle_get_height(handle.get()));
  if (pixels == 0) return Problem("its picture has no size");
  if (pixels * 4 > kMaxForeignPictureBytes) return Problem("it needs more memory to decode than this program allows");

  const Options options(heif_decoding_options_alloc());
  heif_image* rawImage = nullptr;
  if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get())
          .code != heif_error_Ok)
    return Problem("its picture data is damaged or cut short, or coded in a way this program cannot decode");
  const std::shared_ptr<const heif_image> image(rawImage, heif_image_release);
  int stride = 0;
  const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  if (plane == nullptr || width <= 0 || height <= 0 || stride < width * 4)
    return Problem("its picture data is damaged or cut short");
  ForeignPicture picture;
  picture.width = width;
  picture.height = height;
  picture.stride = stride;
  picture.rgba = std::shared_ptr<const std::uint8_t>(image, plane);
  return picture;
}

}  // namespace kv
