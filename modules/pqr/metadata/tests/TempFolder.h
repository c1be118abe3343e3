// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "modules/pqr/metadata/samples/SampleJpeg.h"

// A fresh folder for the files a test makes, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string Write(const std::string& name, const kv::samples::Bytes& bytes) const;

 private:
  std::filesystem::path folder_;
};
