#include "modules/tbo/core/CountText.h"

#include <charconv>

namespace kv {

std::int64_t ParseCount(std::string_view text) {
  // from_chars takes a minus sign but no plus sign.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  std::int64_t count = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, count);
  if (error != std::errc{} || stop != end) return 0;
  return count;
}

}  // namespace kv
