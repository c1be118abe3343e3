// SPDX-License-Identifier: GPL-3.0-or-later
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "modules/bbc/core/BitByteConversion.h"
#include "modules/bbc/core/FileSizes.h"

namespace kvcli {
namespace {

struct BbcOptions {
  std::string value;
  std::string unit = "bit";
  bool general = false;
  std::vector<std::string> files;
};

// The JSON document is made only when asked for: making it took a sixth of
// a text run.
Report RunBbc(const BbcOptions& o, const kv::Separators& sep, bool json) {
  std::string text = o.value;
  int chosen = kv::DenominationOf(o.unit);
  if (!o.files.empty()) {
    // Summed as a drop on the window is: the total in bytes.
    text = std::to_string(kv::SumFileSizes(o.files));
    chosen = kv::DenominationOf("byte");
  } else {
    if (chosen < 0) throw CLI::ValidationError("UNIT", "not a denomination: " + o.unit);
    RequireNumber("VALUE", text, sep);
  }
  Report report;
  report.lines = kv::BuildConversionLines(text, chosen, !o.general, sep);
  report.rightAligned = true;
  if (!json) return report;
  const long double quantity = kv::ParseQuantity(text, sep);
  report.json["value"] = static_cast<double>(quantity);
  report.json["unit"] = kv::DenominationNames()[static_cast<std::size_t>(chosen)];
  auto& rows = report.json["rows"] = nlohmann::ordered_json::array();
  if (report.lines.empty()) return report;
  const auto values = kv::ConvertToAllDenominations(quantity, chosen);
  for (std::size_t i = 0; i < values.size(); ++i)
    rows.push_back({{"denomination", kv::DenominationNames()[i]},
                    {"value", static_cast<double>(values[i])},
                    {"chosen", static_cast<int>(i) == chosen}});
  return report;
}

}  // namespace

bool RunPlainBbc(const std::vector<std::string>& values, Context& context) {
  if (values.empty() || values.size() > 2 || values[0].empty()) return false;
  BbcOptions options;
  options.value = values[0];
  if (values.size() == 2) options.unit = values[1];
  try {
    context.report = RunBbc(options, context.separators, false);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void AddBbcCommand(CLI::App& app, Context& context) {
  auto options = std::make_shared<BbcOptions>();
  CLI::App* bbc = app.add_subcommand(
      "bbc", "A data size in all fourteen denominations from bit to exabyte (kilo = 1024)");
  if (!context.Builds(*bbc)) return;
  auto* value =
      bbc->add_option("VALUE", options->value, "The quantity, with the regional decimal separator");
  auto* unit = bbc->add_option(
      "UNIT", options->unit,
      "Its denomination by name or abbreviation: bit, b, kilobyte, KB, ... (default bit)");
  bbc->add_flag("--general", options->general,
                "Up to 15 significant digits instead of two decimals");
  auto* files =
      bbc->add_option("--files", options->files, "Sum these files' sizes in bytes instead")
          ->expected(1, -1)
          ->option_text("FILE...");
  files->excludes(value)->excludes(unit);
  AddJsonFlag(*bbc, context);
  bbc->callback([options, &context] {
    if (options->value.empty() && options->files.empty())
      throw CLI::ValidationError("VALUE", "a quantity or --files is required");
    context.report = RunBbc(*options, context.separators, context.json);
  });
}

}  // namespace kvcli
