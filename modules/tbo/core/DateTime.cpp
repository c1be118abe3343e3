// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/DateTime.h"

#include <cmath>
#include <cstdint>

#include "common/core/Error.h"
#include "modules/tbo/core/CivilCalendar.h"

namespace kv {
namespace {

// Converts between calendar parts and a day count whose fraction is the time of day. Encoding
// throws on a date that does not exist, while decoding returns nothing for a value outside the
// supported years, which PartsToShow turns into an error. The fraction counts forward from
// midnight for negative values too.
constexpr std::int64_t kMillisecondsPerDay = 86400000;

}  // namespace

double EncodeDate(int year, int month, int day) {
  // The month is checked before DaysInMonth is called, which relies on it being 1 to 12.
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
      day > calendar::DaysInMonth(year, month))
    throw Error("Invalid argument to date encode");
  return static_cast<double>(calendar::DayNumber({year, month, day}));
}

double EncodeDateTime(const DateTimeParts& parts) {
  return EncodeDate(parts.year, parts.month, parts.day) +
         static_cast<double>(parts.millisecondOfDay) / kMillisecondsPerDay;
}

std::optional<DateTimeParts> DecodeDateTime(double t) {
  static const std::int64_t firstDay = calendar::DayNumber({kFirstYear, 1, 1});
  static const std::int64_t lastDay = calendar::DayNumber({kLastYear, 12, 31});
  // A rough bound first, so that the conversion to whole milliseconds is safe.
  if (!(t > static_cast<double>(firstDay) - 1 && t < static_cast<double>(lastDay) + 2))
    return std::nullopt;
  const std::int64_t milliseconds =
      std::llround(static_cast<long double>(t) * kMillisecondsPerDay);
  std::int64_t day = milliseconds / kMillisecondsPerDay;
  std::int64_t millisecondOfDay = milliseconds % kMillisecondsPerDay;
  // For -0.25 the remainder is -21600000, which becomes 64800000 on day -1: 18:00 on 29 December
  // 1899.
  if (millisecondOfDay < 0) {
    millisecondOfDay += kMillisecondsPerDay;
    --day;
  }
  // Checked again after rounding, which can carry the last instant of the last year into the next
  // day.
  if (day < firstDay || day > lastDay) return std::nullopt;
  const calendar::CivilDate date = calendar::DateOfDayNumber(day);
  return DateTimeParts{static_cast<int>(date.year), date.month, date.day,
                       static_cast<int>(millisecondOfDay)};
}

DateTimeParts PartsToShow(double t) {
  const std::optional<DateTimeParts> parts = DecodeDateTime(t);
  if (!parts) throw Error("Failed to set calendar date or time");
  return *parts;
}

double CombineDateAndTime(double dateSource, double timeSource) {
  return std::floor(dateSource) + (timeSource - std::floor(timeSource));
}

}  // namespace kv
