// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the panel fuzzer into the folder given: the real
// camera files of the repository and small versions of the stress files.
#include <QGuiApplication>

#include <filesystem>

#include "fuzz/SeedFolder.h"
#include "modules/pqr/samples/StressFiles.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path folder = kv::fuzz::SeedFolder(argc, argv);
  if (folder.empty()) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // the pictures are drawn before they are coded

  kv::samples::WriteStressFiles(QString::fromStdString(folder.string()), kv::samples::StressScale::Small);
  for (const auto& entry : fs::directory_iterator(KV_PICTURES_DIR)) {
    if (entry.path().extension() == ".jpg" || entry.path().extension() == ".bmp")
      fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
  return 0;
}
