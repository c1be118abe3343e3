// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/core/PictureMetadata.h"

#include <cctype>

#include "common/core/NumberFormat.h"

namespace kv {
namespace {

// Shapes metadata for display: fixed captions, a capped line list, and rows split into name and
// value. Trimmed only narrows a view, so SplitPageLine copies its results into strings.
std::string_view Trimmed(std::string_view s) {
  // The cast matters: isspace is undefined for a negative char, such as a UTF-8 byte can be.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

const std::array<std::string_view, kSummaryRows>& SummaryCaptions() {
  static constexpr std::array<std::string_view, kSummaryRows> captions{
      "Make",         "Model",         "Digitized",    "Dimension", "ISO Speed",
      "FNumber",      "Exp. Time",     "Exp. Program", "Exp. Mode", "Flash",
      "Focal Length", "Metering Mode", "White Balance"};
  return captions;
}

void LimitPageLines(std::vector<std::string>& lines, std::size_t maxLines, const Separators& sep) {
  if (lines.size() <= maxLines) return;
  // Taken before resize drops the surplus: 2,003 lines limited to 2,000 give 3, and 2,001 lines
  // remain.
  const std::size_t more = lines.size() - maxLines;
  lines.resize(maxLines);
  lines.push_back("... and " + FormatGroupedInteger(static_cast<long long>(more), sep) +
                  (more == 1 ? " more entry" : " more entries"));
}

PageRow SplitPageLine(std::string_view line) {
  // Later equals signs stay in the value: "a = b=c" gives "a" and "b=c".
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {"", std::string(Trimmed(line))};
  return {std::string(Trimmed(line.substr(0, equals))),
          std::string(Trimmed(line.substr(equals + 1)))};
}

}  // namespace kv
