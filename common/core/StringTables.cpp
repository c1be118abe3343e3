// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/StringTables.h"

namespace kv {

// Makes n + 1 lists, as n is the last index. A negative n still gets list 0, which LangString
// reads without checking that it exists.
TdpStringListArray::TdpStringListArray(int n)
    : lists_(static_cast<std::size_t>(n < 0 ? 1 : n + 1),
             std::vector<std::string>(kEntries)) {}

std::string LangString(int lang, const TdpStringListArray& table, int key) {
  if (key < 0 || key >= TdpStringListArray::kEntries) return {};
  const auto k = static_cast<std::size_t>(key);
  if (lang > 0 && lang < table.Count() && !table[lang][k].empty()) return table[lang][k];
  return table[0][k];
}

}  // namespace kv
