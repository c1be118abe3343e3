// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/SpanLines.h"

#include <array>
#include <cmath>

#include "common/core/NumberFormat.h"
#include "modules/tbo/core/TimeUnit.h"

namespace kv {

// Turns the absolute distance between two date-times, in days, into seven unit values, which
// SpanLines formats and joins with their labels in the order of TimeUnit.
std::array<double, kTimeUnitCount> SpanValues(double t1, double t2) {
  const double days = std::fabs(t2 - t1);
  return {days * 86400, days * 1440, days * 24, days, days / 7, days / 30.4375, days / 365.25};
}

std::vector<std::string> SpanLines(double t1, double t2, const Separators& sep) {
  const std::array<double, kTimeUnitCount> values = SpanValues(t1, t2);
  std::vector<std::string> lines;
  lines.reserve(values.size());
  // The index picks both the value and the unit, so SpanValues must keep TimeUnit's order.
  for (std::size_t i = 0; i < values.size(); ++i)
    lines.push_back(FormatFixedDecimals(values[i], sep) + " " +
                    TimeUnitLabel(static_cast<TimeUnit>(i)));
  return lines;
}

}  // namespace kv
