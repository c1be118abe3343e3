// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/CountText.h"

#include <charconv>
#include <string>
#include <system_error>

#include "common/core/TypedText.h"

namespace kv {

std::optional<std::int64_t> ReadCount(std::string_view text) {
  const std::string plain = PlainNumberText(text);
  std::string_view s = plain;
  // from_chars takes a minus sign but no plus sign.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
  std::int64_t count = 0;
  const char* end = s.data() + s.size();
  const auto [stop, error] = std::from_chars(s.data(), end, count);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return count;
}

std::int64_t ParseCount(std::string_view text) { return ReadCount(text).value_or(0); }

}  // namespace kv
