// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kv {

// Whether two names of a settings file are the same: ASCII letters match
// without regard to case.
bool SameIniName(std::string_view a, std::string_view b);

// The keys of one section of a settings file, found by name: where the
// first line of each name starts. The names stay in the file's text, which
// every call is given; the index holds only their places, 16 bytes a slot,
// so a section of a million keys takes a few dozen megabytes and no
// allocation for each key. Places are counted in 32 bits.
class IniKeyIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The key text.substr(keyBegin, keyLength), not empty, on the line starting
  // at line; a name already in keeps its first line.
  void Add(std::string_view text, std::size_t keyBegin, std::size_t keyLength, std::size_t line);
  // The line of the key of this name, or kNone.
  std::size_t Find(std::string_view text, std::string_view key) const;

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t keyBegin = 0;
    std::uint32_t keyLength = 0;  // 0: empty slot
    std::uint32_t line = 0;
  };
  static std::uint32_t Hash(std::string_view name);
  // The slot holding this name, or the empty one where it would go.
  std::size_t SlotOf(std::string_view text, std::string_view key, std::uint32_t hash) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t used_ = 0;
};

}  // namespace kv
