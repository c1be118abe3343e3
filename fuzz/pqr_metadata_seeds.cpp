// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the metadata fuzzer into the folder given: the
// pictures made to measure, and the real camera files when they are at hand.
#include <filesystem>

#include "fuzz/SeedFolder.h"
#include "modules/pqr/metadata/samples/SampleJpeg.h"

namespace fs = std::filesystem;
using namespace kv::samples;

int main(int argc, char** argv) {
  const fs::path folder = kv::fuzz::SeedFolder(argc, argv);
  if (folder.empty()) return 2;

  const Jpeg camera = CameraLikeJpeg();
  WriteFile(folder / "camera.jpg", JpegBytes(camera));
  Jpeg exifOnly;
  exifOnly.exif = camera.exif;
  WriteFile(folder / "exif.jpg", JpegBytes(exifOnly));
  Jpeg iptcAndComment;
  iptcAndComment.iptc = camera.iptc;
  iptcAndComment.comment = camera.comment;
  WriteFile(folder / "iptc-comment.jpg", JpegBytes(iptcAndComment));
  WriteFile(folder / "tiny.jpg", TinyJpeg());

  std::error_code error;
  for (const auto& entry : fs::directory_iterator(KV_PICTURES_DIR, error)) {
    if (entry.path().extension() == ".jpg") {
      fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
  return 0;
}
