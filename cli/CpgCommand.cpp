#include <memory>
#include <string>

#include "cli/Commands.h"
#include "modules/cpg/core/ChapterList.h"

namespace kvcli {
namespace {

// The window's ranges and start values.
struct CpgOptions {
  int beginAt = 4000;
  int interval = 3000;
  int chapters = 10;
  int decimals = 3;
};

Report RunCpg(const CpgOptions& o) {
  Report report;
  report.lines = kv::BuildChapterList(o.beginAt, o.interval, o.chapters, o.decimals);
  auto& chapters = report.json["chapters"] = nlohmann::ordered_json::array();
  for (const std::string& line : report.lines) chapters.push_back(line);
  return report;
}

}  // namespace

void AddCpgCommand(CLI::App& app, Context& context) {
  auto options = std::make_shared<CpgOptions>();
  CLI::App* cpg = app.add_subcommand("cpg", "Evenly spaced chapter time codes, the zero point first");
  cpg->add_option("--begin", options->beginAt, "First chapter after the zero point, in ms (default 4000)")
      ->check(CLI::Range(0, 30000));
  cpg->add_option("--interval", options->interval, "Distance between chapters, in ms (default 3000)")
      ->check(CLI::Range(0, 30000));
  cpg->add_option("--chapters", options->chapters, "Lines in the list, the zero point included (default 10)")
      ->check(CLI::Range(1, 97));
  cpg->add_option("--decimals", options->decimals, "Digits of the second's fraction (default 3)")
      ->check(CLI::Range(0, 3));
  AddJsonFlag(*cpg, context);
  cpg->callback([options, &context] { context.report = RunCpg(*options); });
}

}  // namespace kvcli
