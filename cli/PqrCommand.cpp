// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/Runs.h"

namespace kvcli {

void AddPqrCommand(CLI::App& app, Context& context) {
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
  pqr->callback(
      [options, &context] { context.report = ReadPictures(*options, context.json, context.separators); });
}

}  // namespace kvcli
