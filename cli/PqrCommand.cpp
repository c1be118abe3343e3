#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "common/core/Error.h"
#include "modules/bbc/core/FileSizes.h"
#include "modules/pqr/core/PictureHeader.h"
#include "modules/pqr/core/PictureSizeText.h"

namespace kvcli {
namespace {

struct PqrOptions {
  std::vector<std::string> files;
};

// The last-write time in local time, as ISO 8601.
std::string ModifiedAt(const std::string& name) {
  struct stat st {};
  std::tm local{};
  char text[32] = "";
  if (::stat(name.c_str(), &st) == 0 && ::localtime_r(&st.st_mtime, &local) != nullptr)
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// One picture's lines and JSON object; kv::Error when it cannot be read.
void Describe(const std::string& name, const kv::Separators& sep, Report& report) {
  // A regular file only (a pipe must not hang the program), with the window's message.
  const auto bytes = static_cast<std::int64_t>(kv::SumFileSizes({name}));
  std::ifstream in(name, std::ios::binary);
  const auto size = kv::ReadPictureDimensions(in);
  if (!size) throw kv::Error(name + ": not a JPEG or bitmap picture, or a broken one");
  const std::string date = ModifiedAt(name);
  if (!report.lines.empty()) report.lines.push_back("");
  report.lines.push_back(std::filesystem::path(name).filename().string());
  report.lines.push_back("Date         " + date);
  report.lines.push_back("Dimension    " + kv::DimensionText(size->width, size->height));
  report.lines.push_back("Size         " + kv::MegapixelText(size->width, size->height, sep) +
                         " / " + kv::KilobyteText(bytes));
  report.json.push_back({{"file", name},
                         {"date", date},
                         {"width", size->width},
                         {"height", size->height},
                         {"bytes", bytes}});
}

}  // namespace

void AddPqrCommand(CLI::App& app, Context& context) {
  auto options = std::make_shared<PqrOptions>();
  CLI::App* pqr = app.add_subcommand(
      "pqr", "Name, date, dimensions, megapixels and size of JPEG and bitmap pictures");
  pqr->add_option("FILE", options->files,
                  "Pictures; one that cannot be read is reported and skipped")
      ->required();
  AddJsonFlag(*pqr, context);
  pqr->callback([options, &context] {
    Report report;
    report.json = nlohmann::ordered_json::array();
    // Every file is tried; one that cannot be read only adds its message.
    for (const std::string& name : options->files) {
      try {
        Describe(name, context.separators, report);
      } catch (const kv::Error& error) {
        report.failures.push_back(error.what());
      }
    }
    context.report = report;
  });
}

}  // namespace kvcli
