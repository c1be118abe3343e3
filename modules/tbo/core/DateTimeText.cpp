// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/tbo/core/DateTimeText.h"

#include <algorithm>
#include <vector>

#include "common/core/TypedText.h"
#include "modules/tbo/core/DateTime.h"

namespace kv {
namespace {

struct Piece {
  bool number;
  std::string_view text;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The characters a format writes as they are: those outside its fields and
// those quoted. fieldLetters are the letters that make fields.
std::string LiteralsOf(std::string_view format, std::string_view fieldLetters) {
  std::string literals;
  bool quoted = false;
  for (const char c : format) {
    if (c == '\'')
      quoted = !quoted;
    else if (quoted || fieldLetters.find(c) == std::string_view::npos)
      literals += c;
  }
  return literals;
}

std::string_view StripLiterals(std::string_view word, std::string_view literals) {
  const std::size_t first = word.find_first_not_of(literals);
  if (first == std::string_view::npos) return {};
  return word.substr(first, word.find_last_not_of(literals) - first + 1);
}

// Numbers (runs of digits) and words (runs of anything else between white
// space and digits), where the literal characters of the format around a
// word only separate; nothing but literals and white space between two
// numbers is a separator and no piece.
std::vector<Piece> PiecesOf(std::string_view text, std::string_view literals) {
  std::vector<Piece> pieces;
  const std::string_view s = TrimWhiteSpace(text);
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    if (IsDigit(s[i])) {
      while (i < s.size() && IsDigit(s[i])) ++i;
      pieces.push_back({true, s.substr(start, i - start)});
    } else if (const std::size_t blank = WhiteSpaceAt(s, i)) {
      i += blank;
    } else {
      while (i < s.size() && !IsDigit(s[i]) && WhiteSpaceAt(s, i) == 0) ++i;
      const std::string_view word = StripLiterals(s.substr(start, i - start), literals);
      if (!word.empty()) pieces.push_back({false, word});
    }
  }
  return pieces;
}

bool SameWord(std::string_view typed, std::string_view name, std::string_view literals) {
  name = StripLiterals(name, literals);
  if (name.empty() || typed.size() != name.size()) return false;
  const auto lower = [](char c) { return IsAsciiLetter(c) ? static_cast<char>(c | 0x20) : c; };
  return std::equal(typed.begin(), typed.end(), name.begin(),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

std::optional<int> NumberOf(const Piece& piece, std::size_t maxDigits) {
  if (!piece.number || piece.text.empty() || piece.text.size() > maxDigits) return std::nullopt;
  int n = 0;
  for (const char c : piece.text) n = n * 10 + (c - '0');
  return n;
}

// The order of the day, month and year fields in a date format: "dMy",
// "Mdy", "ydM" and so on. A run of three or more d is a weekday, no field.
std::string FieldOrderOf(std::string_view format) {
  std::string order;
  bool quoted = false;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    std::size_t run = 1;
    while (!quoted && i + run < format.size() && format[i + run] == c) ++run;
    if (c == '\'') quoted = !quoted;
    const bool field = !quoted && (c == 'M' || c == 'y' || (c == 'd' && run <= 2));
    if (field && order.find(c) == std::string::npos) order += c;
    i += run;
  }
  return order;
}

std::optional<calendar::CivilDate> ValidDate(int year, int month, int day) {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
      day > calendar::DaysInMonth(year, month))
    return std::nullopt;
  return calendar::CivilDate{year, month, day};
}

// Digits only, at least one and at most maxDigits of them.
std::optional<int> DigitsOf(std::string_view s, std::size_t maxDigits) {
  return std::all_of(s.begin(), s.end(), IsDigit) ? NumberOf({true, s}, maxDigits)
                                                  : std::nullopt;
}

// yyyy-M-d, the month and the day with one digit or two.
std::optional<calendar::CivilDate> ReadIsoDate(std::string_view s) {
  const std::size_t dash = s.find('-', 5);
  if (s.size() < 8 || s[4] != '-' || dash == std::string_view::npos) return std::nullopt;
  const auto year = DigitsOf(s.substr(0, 4), 4), month = DigitsOf(s.substr(5, dash - 5), 2),
             day = DigitsOf(s.substr(dash + 1), 2);
  if (!year || !month || !day) return std::nullopt;
  return ValidDate(*year, *month, *day);
}

std::optional<int> MonthOf(const Piece& piece, const DateWriting& writing,
                           std::string_view literals) {
  if (piece.number) return NumberOf(piece, 2);
  for (int m = 0; m < 12; ++m)
    if (SameWord(piece.text, writing.shortMonths[m], literals) ||
        SameWord(piece.text, writing.longMonths[m], literals))
      return m + 1;
  return std::nullopt;
}

}  // namespace

// A two-digit year falls in 1930 to 2029, the window spreadsheets and the
// desktops' regional settings apply by default: "99" is 1999, "21" is 2021.
int FullYearOfTwoDigits(int year) { return year < 30 ? 2000 + year : 1900 + year; }

std::optional<calendar::CivilDate> ReadDate(std::string_view text, const DateWriting& writing) {
  const std::string_view s = TrimWhiteSpace(text);
  if (const auto iso = ReadIsoDate(s)) return iso;
  const std::string literals = LiteralsOf(writing.format, "dMy");
  const std::string order = FieldOrderOf(writing.format);
  const std::vector<Piece> pieces = PiecesOf(s, literals);
  if (order.size() != 3 || pieces.size() != 3) return std::nullopt;
  std::optional<int> year, month, day;
  for (std::size_t i = 0; i < 3; ++i) {
    if (order[i] == 'd') day = NumberOf(pieces[i], 2);
    if (order[i] == 'M') month = MonthOf(pieces[i], writing, literals);
    if (order[i] == 'y') {
      year = NumberOf(pieces[i], 4);
      if (year && pieces[i].text.size() <= 2) year = FullYearOfTwoDigits(*year);
    }
  }
  if (!year || !month || !day) return std::nullopt;
  return ValidDate(*year, *month, *day);
}

std::optional<int> ReadTimeOfDay(std::string_view text, const TimeWriting& writing) {
  const std::string literals = LiteralsOf(writing.format, "hHmszaApPt") + ":";
  std::vector<int> numbers;
  std::optional<bool> afternoon;
  for (const Piece& piece : PiecesOf(text, literals)) {
    if (piece.number) {
      const std::optional<int> n = NumberOf(piece, 2);
      if (!n) return std::nullopt;
      numbers.push_back(*n);
    } else if (!afternoon && SameWord(piece.text, writing.am, literals)) {
      afternoon = false;
    } else if (!afternoon && SameWord(piece.text, writing.pm, literals)) {
      afternoon = true;
    } else {
      return std::nullopt;
    }
  }
  if (numbers.size() < 2 || numbers.size() > 3) return std::nullopt;
  int hour = numbers[0];
  const int minute = numbers[1], second = numbers.size() == 3 ? numbers[2] : 0;
  if (afternoon) {
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (*afternoon ? 12 : 0);
  }
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return ((hour * 60 + minute) * 60 + second) * 1000;
}

}  // namespace kv
