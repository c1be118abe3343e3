// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/CountText.h"

#include <charconv>

#include "common/core/Error.h"
#include <system_error>

namespace kv {
namespace {

// Reads typed text with from_chars and keeps the number together with its error, so that the
// functions below can tell text that is no number from a number too large.
struct ReadCount {
  std::int64_t count = 0;
  std::errc error = std::errc::invalid_argument;
};

ReadCount Read(std::string_view text) {
  // from_chars takes a minus sign but no plus sign.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  ReadCount read;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, read.count);
  // Characters left over make the text no number, as in "12a". An overlong number is read to its
  // end, so its out-of-range error is kept.
  read.error = stop == end ? error : std::errc::invalid_argument;
  return read;
}

}  // namespace

std::int64_t ParseCount(std::string_view text) {
  const ReadCount read = Read(text);
  return read.error == std::errc{} ? read.count : 0;
}

bool CountIsOutOfRange(std::string_view text) {
  return Read(text).error == std::errc::result_out_of_range;
}

bool IsCountText(std::string_view text) { return Read(text).error != std::errc::invalid_argument; }

std::int64_t CountToMoveBy(std::string_view text) {
  if (CountIsOutOfRange(text)) throw Error("Failed to set calendar date or time");
  return ParseCount(text);
}

}  // namespace kv
