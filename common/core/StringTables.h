// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace kv {

// Lists 0 to N, each pre-filled with 100 empty entries so any entry 0 to 99 can
// be set by plain replacement. List 0 is the fallback of LangString.
class TdpStringListArray {
 public:
  static constexpr int kEntries = 100;

  explicit TdpStringListArray(int n);

  int Count() const { return static_cast<int>(lists_.size()); }
  std::vector<std::string>& operator[](int list) { return lists_.at(static_cast<std::size_t>(list)); }
  const std::vector<std::string>& operator[](int list) const {
    return lists_.at(static_cast<std::size_t>(list));
  }

 private:
  std::vector<std::vector<std::string>> lists_;
};

// Entry key of list lang, or of list 0 where that is empty. A language outside
// the table reads list 0 and a key outside 0 to 99 gives an empty text, so a
// stray number from the settings file never reads outside the table.
std::string LangString(int lang, const TdpStringListArray& table, int key);

}  // namespace kv
