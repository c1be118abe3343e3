// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/IniFile.h"

#include <sys/stat.h>

#include <charconv>
#include <climits>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/core/AtomicFile.h"
#include "common/core/Error.h"

namespace kv {
namespace {

std::string Trim(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // A line keeps any carriage return before its line feed, so a write gives
  // back every line it does not change byte for byte; names and values are
  // read trimmed of it.
  while (std::getline(in, line)) lines.push_back(std::move(line));
  return lines;
}

// "[name]" -> name; anything else is no section header.
bool SectionHeader(const std::string& line, std::string& name) {
  const std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  const std::size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

bool KeyLine(const std::string& line, std::string& key, std::string& value) {
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return !key.empty();
}

// Where a section's lines lie: the header, and one past its last non-blank line.
struct SectionSpan {
  bool found = false;
  std::size_t header = 0;
  std::size_t end = 0;
};

SectionSpan FindSection(const std::vector<std::string>& lines, const std::string& section) {
  SectionSpan span;
  std::string name;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!SectionHeader(lines[i], name)) continue;
    if (span.found) return span;  // the next section ends ours
    if (SameName(name, section)) {
      span = {true, i, i + 1};
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        if (SectionHeader(lines[j], name)) break;
        if (!Trim(lines[j]).empty()) span.end = j + 1;
      }
    }
  }
  return span;
}

[[noreturn]] void FailWrite(const std::string& path) { throw Error("Unable to write to " + path); }

// A file in the user's configuration folder may be the first thing ever
// written there. Folders are made as they are missing, for the user alone, as
// the base directory convention asks; one that cannot be made shows as the
// write's own failure.
void MakeMissingFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    ::mkdir(path.substr(0, slash).c_str(), 0700);
}

}  // namespace

bool ParseProfileInteger(const std::string& text, int& value) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Hexadecimal takes up to 32 bits and wraps into the signed range.
    if (text.size() > 10) return false;
    unsigned int u = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + 2, end, u, 16);
    if (ec != std::errc() || ptr != end) return false;
    value = static_cast<int>(u);
    return true;
  }
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  long long v = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, v, 10);
  if (begin == end || ec != std::errc() || ptr != end || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

bool IniFile::Exists() const {
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  const std::vector<std::string> lines = ReadLines(path_);
  const SectionSpan span = FindSection(lines, section);
  if (!span.found) return def;
  std::string k;
  std::string v;
  for (std::size_t i = span.header + 1; i < span.end; ++i)
    if (KeyLine(lines[i], k, v) && SameName(k, key)) return v;
  return def;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  int value = def;
  return ParseProfileInteger(ReadString(section, key, ""), value) ? value : def;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  std::vector<std::string> lines = ReadLines(path_);
  // A file written with CR LF line ends gets them on the lines added too.
  const std::string cr = !lines.empty() && !lines.front().empty() && lines.front().back() == '\r' ? "\r" : "";
  const std::string entry = key + "=" + value + cr;
  const SectionSpan span = FindSection(lines, section);
  if (!span.found) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back(cr);
    lines.push_back("[" + section + "]" + cr);
    lines.push_back(entry);
  } else {
    std::string k;
    std::string v;
    bool replaced = false;
    for (std::size_t i = span.header + 1; i < span.end && !replaced; ++i) {
      if (KeyLine(lines[i], k, v) && SameName(k, key)) {
        // The key keeps the spelling the file gave it; a hand-edited file
        // should not see its names rewritten just because a value changed.
        const bool endsInCr = lines[i].back() == '\r';
        lines[i] = k + "=" + value + (endsInCr ? "\r" : "");
        replaced = true;
      }
    }
    if (!replaced) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(span.end), entry);
  }
  std::ostringstream out;
  for (const auto& line : lines) out << line << '\n';
  MakeMissingFolders(path_);
  if (ReplaceFileContents(path_, out.str())) FailWrite(path_);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace kv
