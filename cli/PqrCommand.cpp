// SPDX-License-Identifier: GPL-3.0-or-later
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/PqrReader.h"
#include "common/core/Error.h"
#include "common/core/PrivateLibrary.h"

namespace kvcli {
namespace {

struct PqrOptions {
  std::vector<std::string> files;
  bool all = false;
};

// The reader's answer, copied before the reader lets go of it. Called from
// the library, it lets no exception out.
void TakeAnswer(const char* text, unsigned long size, void* context) noexcept {
  auto* answer = static_cast<std::optional<std::string>*>(context);
  try {
    answer->emplace(text, size);
  } catch (const std::bad_alloc&) {
    answer->reset();
  }
}

Report ReadPictures(const PqrOptions& options, bool json, const kv::Separators& sep) {
  const auto read = reinterpret_cast<decltype(&kv_calc_read_pictures)>(kv::LoadPrivateFunction(
      KV_PICTURE_LIBRARY, "calc", kReadPicturesSymbol, "the picture reader", kv::Binding::Apart));
  std::vector<const char*> files;
  for (const std::string& file : options.files) files.push_back(file.c_str());
  std::optional<std::string> answered;
  read(files.data(), static_cast<int>(files.size()), options.all ? 1 : 0, json ? 1 : 0,
       sep.decimal.c_str(), sep.thousands.c_str(), &TakeAnswer, &answered);
  if (!answered) throw kv::Error("Out of memory");
  const auto answer = nlohmann::ordered_json::parse(*answered);
  Report report;
  report.lines = answer.at("lines").get<std::vector<std::string>>();
  report.json = answer.at("json");
  report.failures = answer.at("failures").get<std::vector<std::string>>();
  return report;
}

}  // namespace

bool RunPlainPqr(const std::vector<std::string>& values, Context& context) {
  if (values.empty()) return false;
  try {
    context.report = ReadPictures({values, false}, false, context.separators);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void AddPqrCommand(CLI::App& app, Context& context) {
  auto options = std::make_shared<PqrOptions>();
  CLI::App* pqr =
      app.add_subcommand("pqr", "Size, aspect ratio and EXIF summary of pictures: JPEG, bitmap, PNG, WebP, TIFF, HEIF, AVIF and camera raw files");
  if (!context.Builds(*pqr)) return;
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
