// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Runs.h"
#include "modules/bbc/core/BitByteConversion.h"
#include "modules/bbc/core/FileSizes.h"

namespace kvcli {

// The JSON document is made only when asked for: making it took a sixth of
// a text run.
Report RunBbc(const BbcOptions& o, const kv::Separators& sep, bool json) {
  std::string text = o.value;
  // Negative for an unknown name, which matters only without files: their branch replaces it.
  int chosen = kv::DenominationOf(o.unit);
  if (!o.files.empty()) {
    // Summed as a drop on the window is: the total in bytes.
    text = std::to_string(kv::SumFileSizes(o.files));
    chosen = kv::DenominationOf("byte");
  } else {
    // Checked before the number, so when both are wrong the error names UNIT.
    if (chosen < 0) throw ArgumentError("UNIT", "not a denomination: " + o.unit);
    RequireNumber("VALUE", text, sep);
  }
  Report report;
  report.lines = kv::BuildConversionLines(text, chosen, !o.general, sep);
  report.rightAligned = true;
  if (!json) return report;
  const long double quantity = kv::ParseQuantity(text, sep);
  report.json["value"] = static_cast<double>(quantity);
  // A negative chosen was refused above; this cast would turn it into a huge index.
  report.json["unit"] = kv::DenominationNames()[static_cast<std::size_t>(chosen)];
  // ordered_json keeps its members in a vector, so adding another key to report.json after this
  // could leave rows dangling.
  auto& rows = report.json["rows"] = nlohmann::ordered_json::array();
  // With no lines to show, the document still carries rows, as an empty array.
  if (report.lines.empty()) return report;
  const auto values = kv::ConvertToAllDenominations(quantity, chosen);
  for (std::size_t i = 0; i < values.size(); ++i)
    rows.push_back({{"denomination", kv::DenominationNames()[i]},
                    {"value", static_cast<double>(values[i])},
                    {"chosen", static_cast<int>(i) == chosen}});
  return report;
}

}  // namespace kvcli
