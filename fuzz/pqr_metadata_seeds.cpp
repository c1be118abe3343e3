// Writes the seed corpus of the metadata fuzzer into the folder given: the
// pictures made to measure, and the real camera files when they are at hand.
#include <filesystem>
#include <iostream>

#include "modules/pqr/metadata/samples/SampleJpeg.h"

namespace fs = std::filesystem;
using namespace kv::samples;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " FOLDER\n";
    return 2;
  }
  const fs::path folder = argv[1];
  fs::create_directories(folder);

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
