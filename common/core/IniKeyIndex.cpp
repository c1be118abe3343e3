// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/IniKeyIndex.h"

#include <algorithm>

namespace kv {
namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
}  // namespace

bool SameIniName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::uint32_t IniKeyIndex::Hash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(Lower(c))) * 16777619u;
  return h;
}

std::size_t IniKeyIndex::SlotOf(std::string_view text, std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.keyLength == 0) return i;
    if (s.hash == hash && SameIniName(text.substr(s.keyBegin, s.keyLength), key)) return i;
  }
}

void IniKeyIndex::Grow() {
  std::vector<Slot> old(std::max<std::size_t>(16, slots_.size() * 2));
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.keyLength == 0) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].keyLength != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void IniKeyIndex::Add(std::string_view text, std::size_t keyBegin, std::size_t keyLength, std::size_t line) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const std::string_view key = text.substr(keyBegin, keyLength);
  const std::uint32_t hash = Hash(key);
  Slot& s = slots_[SlotOf(text, key, hash)];
  if (s.keyLength != 0) return;
  s = {hash, static_cast<std::uint32_t>(keyBegin), static_cast<std::uint32_t>(keyLength),
       static_cast<std::uint32_t>(line)};
  ++used_;
}

std::size_t IniKeyIndex::Find(std::string_view text, std::string_view key) const {
  if (slots_.empty()) return kNone;
  const Slot& s = slots_[SlotOf(text, key, Hash(key))];
  return s.keyLength == 0 ? kNone : s.line;
}

}  // namespace kv
