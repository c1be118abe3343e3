// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as the settings file, writes one key, saves, and
// reads the file again: the key must read back, a byte-order mark must stay,
// and every other line must be as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/core/IniFile.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The file's lines after any byte-order mark, and whether there was one.
std::vector<std::string> Lines(const std::string& path, bool& mark) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string start(3, '\0');
  in.read(start.data(), 3);
  mark = in.gcount() == 3 && start == kByteOrderMark;
  if (!mark) {
    in.clear();
    in.seekg(0);
  }
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// new = old with one line replaced, one line inserted, or a section appended.
bool OthersUnchanged(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::size_t same = 0;
  while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
  const auto tailMatches = [&](std::size_t from, std::size_t skip) {
    for (std::size_t i = from; i < before.size(); ++i)
      if (before[i] != after[i + skip]) return false;
    return true;
  };
  switch (after.size() - before.size()) {
    case 0: return tailMatches(same + 1, 0);       // one value replaced
    case 1: return tailMatches(same, 1);           // one key inserted
    case 2: case 3: return same == before.size();  // a section appended
    default: return false;
  }
}

const std::string& ScratchPath() {
  static const std::string path = [] {
    char name[] = "/tmp/kv-ini-fuzz-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    return std::string(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = ScratchPath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  kv::IniFile ini(path);
  ini.ReadInteger("Main", "ActivePage", 1);
  bool markBefore = false;
  const std::vector<std::string> before = Lines(path, markBefore);
  ini.WriteInteger("Main", "ActivePage", 5);
  if (ini.ReadInteger("Main", "ActivePage", 0) != 5) std::abort();
  ini.Save();
  if (kv::IniFile(path).ReadInteger("Main", "ActivePage", 0) != 5) std::abort();
  bool markAfter = false;
  const std::vector<std::string> after = Lines(path, markAfter);
  if (markAfter != markBefore || !OthersUnchanged(before, after)) std::abort();
  return 0;
}
