// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/IniFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>

#include "common/core/AtomicFile.h"
#include "common/core/Error.h"
#include "common/core/RegularFile.h"

namespace kv {
namespace {

// Far beyond any file this program writes, and small enough to hold and
// write back at exit, and for the key index's 32-bit places.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;
static_assert(kMaxFileBytes < (std::uint64_t{1} << 32));

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool Blank(std::string_view line) { return Trim(line).empty(); }

// "[name]" -> name; anything else is no section header.
bool SectionHeader(std::string_view line, std::string_view& name) {
  const std::string_view t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  const std::size_t close = t.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return !key.empty();
}

// The line that starts at `begin`, without its line feed.
std::string_view LineAt(const std::string& text, std::size_t begin) {
  return std::string_view(text).substr(begin, text.find('\n', begin) - begin);
}

bool EndsInCr(std::string_view line) { return !line.empty() && line.back() == '\r'; }

// Reads the whole open file, or fails once it is more than a settings file can be.
bool ReadAll(int fd, std::uint64_t expected, std::string& bytes) {
  bytes.reserve(static_cast<std::size_t>(std::min(expected, kMaxFileBytes)));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxFileBytes) return false;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

bool LastLineBlank(std::string_view text) {
  if (text.empty()) return true;
  text.remove_suffix(1);  // its line feed
  const std::size_t start = text.rfind('\n');
  return Blank(start == std::string_view::npos ? text : text.substr(start + 1));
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
    // Hexadecimal takes any number of digits whose value fits in 32 bits,
    // and wraps into the signed range.
    std::uint32_t u = 0;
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

IniFile::IniFile(std::string path) : path_(std::move(path)) { Load(); }

void IniFile::Load() {
  auto text = std::make_shared<std::string>();
  const RegularFile file(path_);
  if (!file.IsOpen()) {
    usable_ = file.Missing();
  } else if (file.Size() > kMaxFileBytes || !ReadAll(file.Descriptor(), file.Size(), *text)) {
    usable_ = false;
    text->clear();
  }
  if (std::string_view(*text).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    byteOrderMark_ = true;
    text->erase(0, kByteOrderMark.size());
  }
  // Every line is written back with its line feed, the last one too.
  if (!text->empty() && text->back() != '\n') text->push_back('\n');
  if (!text->empty() && EndsInCr(LineAt(*text, 0))) cr_ = "\r";
  text_ = std::move(text);
}

bool IniFile::Exists() const {
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

IniFile::Section& IniFile::Find(const std::string& name) const {
  for (Section& s : sections_)
    if (SameIniName(s.name, name)) return s;
  Section s;
  s.name = name;
  // The first section of the name counts; the next header of any name ends it.
  const std::string& text = *text_;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = text.find('\n', begin);
    const std::string_view line(text.data() + begin, end - begin);
    std::string_view header;
    if (SectionHeader(line, header)) {
      if (s.inFile) break;
      if (SameIniName(header, name)) {
        s.inFile = true;
        s.insertAt = end + 1;
      }
    } else if (s.inFile && !Blank(line)) {
      std::string_view key;
      std::string_view value;
      if (KeyLine(line, key, value))
        s.keys.Add(text, static_cast<std::size_t>(key.data() - text.data()), key.size(), begin);
      s.insertAt = end + 1;
    }
    begin = end + 1;
  }
  sections_.push_back(std::move(s));
  return sections_.back();
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  const Section& s = Find(section);
  for (const Written& w : s.written)
    if (SameIniName(w.key, key)) return w.value;
  const std::size_t line = s.keys.Find(*text_, key);
  if (line == IniKeyIndex::kNone) return def;
  std::string_view k;
  std::string_view value;
  KeyLine(LineAt(*text_, line), k, value);
  return std::string(value);
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  int value = def;
  return ParseProfileInteger(ReadString(section, key, ""), value) ? value : def;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::Write(const std::string& section, const std::string& key, std::string value) {
  Section& s = Find(section);
  for (Written& w : s.written) {
    if (SameIniName(w.key, key)) {
      w.value = std::move(value);
      return;
    }
  }
  // A key found keeps the spelling the file gave it; a hand-edited file
  // should not see its names rewritten just because a value changed.
  const std::size_t line = s.keys.Find(*text_, key);
  std::string_view spelled = key;
  std::string_view old;
  if (line != kNewKey) KeyLine(LineAt(*text_, line), spelled, old);
  s.written.push_back({std::string(spelled), std::move(value), line});
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  Write(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  Write(section, key, value ? "1" : "0");
}

std::string IniFile::Render() const {
  struct Splice {
    std::size_t at;
    std::size_t erase;
    std::string text;
  };
  const std::string& text = *text_;
  std::vector<Splice> splices;
  for (const Section& s : sections_) {
    if (!s.inFile) continue;
    std::string added;
    for (const Written& w : s.written) {
      if (w.line == kNewKey) {
        added += w.key + "=" + w.value + cr_ + "\n";
        continue;
      }
      const std::string_view line = LineAt(text, w.line);
      splices.push_back({w.line, line.size(), w.key + "=" + w.value + (EndsInCr(line) ? "\r" : "")});
    }
    if (!added.empty()) splices.push_back({s.insertAt, 0, std::move(added)});
  }
  std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.at < b.at; });

  std::string out(byteOrderMark_ ? kByteOrderMark : std::string_view());
  out.reserve(out.size() + text.size() + 1024);
  std::size_t copied = 0;
  for (const Splice& splice : splices) {
    out.append(text, copied, splice.at - copied);
    out += splice.text;
    copied = splice.at + splice.erase;
  }
  out.append(text, copied);

  // Sections new to the file, each set off from what is before it by an empty line.
  for (const Section& s : sections_) {
    if (s.inFile || s.written.empty()) continue;
    if (!LastLineBlank(std::string_view(out).substr(byteOrderMark_ ? kByteOrderMark.size() : 0)))
      out += cr_ + "\n";
    out += "[" + s.name + "]" + cr_ + "\n";
    for (const Written& w : s.written) out += w.key + "=" + w.value + cr_ + "\n";
  }
  return out;
}

void IniFile::Save() const {
  if (!usable_) FailWrite(path_);
  // The values written here go onto the file as it is now, so what another
  // program or the user's editor put into it meanwhile stays, as it did when
  // every key was written on its own.
  IniFile current(path_);
  if (!current.usable_) FailWrite(path_);
  for (const Section& s : sections_)
    for (const Written& w : s.written) current.Write(s.name, w.key, w.value);
  MakeMissingFolders(path_);
  if (ReplaceFileContents(path_, current.Render())) FailWrite(path_);
}

}  // namespace kv
