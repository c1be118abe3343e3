// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "common/core/Error.h"
#include "modules/tbo/core/DateTime.h"

namespace kv {

// Gives the date tests literal-friendly builders for day and time values, a readable form of
// DateTimeParts for failure messages, and a check for the encode error.
inline std::ostream& operator<<(std::ostream& os, const DateTimeParts& p) {
  const int ms = p.millisecondOfDay;
  return os << p.year << '-' << p.month << '-' << p.day << ' ' << ms / 3600000 << ':'
            << ms / 60000 % 60 << ':' << ms / 1000 % 60 << '.' << ms % 1000;
}

}  // namespace kv

namespace tbo_test {

// Clock(13, 45, 30, 250) is 825 minutes, then 49,530 seconds, then 49,530,250 ms.
constexpr int Clock(int hour, int minute, int second = 0, int millisecond = 0) {
  return ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
}

inline double At(int year, int month, int day, int millisecondOfDay = 0) {
  return kv::EncodeDateTime({year, month, day, millisecondOfDay});
}

// Runs f and expects the date-encode failure with its exact text.
template <typename F>
void ExpectDateEncodeError(F&& f) {
  try {
    f();
    // Reached when f returns normally; an exception of another type leaves the helper uncaught.
    ADD_FAILURE() << "no error raised";
  } catch (const kv::Error& e) {
    EXPECT_STREQ(e.what(), "Invalid argument to date encode");
  }
}

}  // namespace tbo_test
