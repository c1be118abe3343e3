// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Runs.h"

namespace kvcli {

void AddPqrCommand(CLI::App& app, Context& context) {
  struct PqrOptions {
    std::vector<std::string> files;
    bool all = false;
  };
  auto options = std::make_shared<PqrOptions>();
  CLI::App* pqr = app.add_subcommand("pqr",
                                     "Size, aspect ratio and EXIF summary of pictures: JPEG, bitmap, PNG, WebP, TIFF, "
                                     "HEIF, AVIF and camera raw files");
  if (!context.Builds(pqr->get_name())) return;
  pqr->add_option("FILE", options->files,
                  "Pictures; one that cannot be read is reported and skipped")
      ->required();
  pqr->add_flag("--all", options->all,
                "Also the pages: EXIF, Maker, IPTC, Thumbnail, Comment and XMP");
  AddJsonFlag(*pqr, context);
  pqr->callback([options, &context] {
    std::vector<const char*> files;
    for (const std::string& file : options->files) files.push_back(file.c_str());
    context.report.printed = PrintPictures(files, options->all, context.json, context.separators, stdout, stderr);
  });
}

}  // namespace kvcli
