// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "common/core/IniFile.h"

namespace kv {

// What a stored integer outside its key's range reads as.
enum class OutOfRange {
  kKept,      // the value as stored
  kClamped,   // the nearer end of the range, as the value's field would bring it
  kFallback,  // what a missing key gives
};

// Where a key's value is kept in the values of its section: an integer, a
// Boolean (stored as 1 or 0), or an integer that may be missing (nothing is
// read for a missing key or a text that is no integer, and nothing is written
// while it holds nothing, so the stored value stays as it was).
template <typename Values>
using SettingPlace = std::variant<int& (*)(Values&), bool& (*)(Values&), std::optional<int>& (*)(Values&)>;

template <typename Member>
struct MemberOwner;
template <typename Owner, typename Value>
struct MemberOwner<Value Owner::*> {
  using type = Owner;
};

// The place of a member of a section's values: Field<&Settings::member>.
template <auto member>
auto& Field(typename MemberOwner<decltype(member)>::type& values) {
  return values.*member;
}

// One key of a section: one line of the section's table. A missing key, or a
// text that is no integer, gives what new Values hold; the range applies to
// integers only.
template <typename Values>
struct SettingKey {
  const char* key;
  SettingPlace<Values> place;
  int min = INT_MIN;
  int max = INT_MAX;
  OutOfRange outOfRange = OutOfRange::kKept;
};

// The stored integer of one key as its range lets it through.
int ReadRangedInteger(const IniFile& file, const std::string& section, const char* key, int fallback, int min, int max,
                      OutOfRange outOfRange);
std::optional<int> ReadOptionalInteger(const IniFile& file, const std::string& section, const char* key);

// Every key of the table, read into new Values.
template <typename Values>
Values ReadSection(const IniFile& file, const std::string& section, std::span<const SettingKey<Values>> keys) {
  Values values;
  for (const SettingKey<Values>& k : keys) {
    if (const auto* integer = std::get_if<0>(&k.place)) {
      int& value = (*integer)(values);
      value = ReadRangedInteger(file, section, k.key, value, k.min, k.max, k.outOfRange);
    } else if (const auto* boolean = std::get_if<1>(&k.place)) {
      bool& value = (*boolean)(values);
      value = file.ReadBool(section, k.key, value);
    } else {
      std::get<2>(k.place)(values) = ReadOptionalInteger(file, section, k.key);
    }
  }
  return values;
}

// Every key of the table, written in the table's order: a key new to the
// section is added after those before it in the table.
template <typename Values>
void WriteSection(IniFile& file, const std::string& section, std::span<const SettingKey<Values>> keys, Values values) {
  for (const SettingKey<Values>& k : keys) {
    if (const auto* integer = std::get_if<0>(&k.place)) {
      file.WriteInteger(section, k.key, (*integer)(values));
    } else if (const auto* boolean = std::get_if<1>(&k.place)) {
      file.WriteBool(section, k.key, (*boolean)(values));
    } else if (const std::optional<int>& value = std::get<2>(k.place)(values)) {
      file.WriteInteger(section, k.key, *value);
    }
  }
}

}  // namespace kv
