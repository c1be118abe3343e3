// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/IniFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "common/core/Error.h"
#include "tests/support/SettingsFileFolder.h"

namespace fs = std::filesystem;

namespace {

class IniFileTest : public testing::Test, protected kv::test::SettingsFileFolder {};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByReading) {
  kv::IniFile ini(path_);
  EXPECT_FALSE(ini.Exists());
  EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 1);
  EXPECT_TRUE(ini.ReadBool("Main", "AutoResize", true));
  EXPECT_EQ(ini.ReadString("Main", "X", "dflt"), "dflt");
  EXPECT_FALSE(ini.Exists());
}

TEST_F(IniFileTest, WritesKeysInOrderAndSectionsAtTheEnd) {
  kv::IniFile ini(path_);
  ini.WriteInteger("BRC", "FPS", 25);
  ini.WriteInteger("CPG", "Chapters", 10);
  ini.WriteInteger("Main", "ActivePage", 3);
  ini.WriteBool("Main", "Slim", false);
  ini.WriteInteger("Main", "WinX", -5);
  ini.Save();
  EXPECT_EQ(Content(), "[BRC]\nFPS=25\n\n[CPG]\nChapters=10\n\n[Main]\nActivePage=3\nSlim=0\nWinX=-5\n");
  EXPECT_TRUE(ini.Exists());
}

TEST_F(IniFileTest, ReplacesInPlaceAndAppendsToTheRightSection) {
  Put("[main]\r\nactivepage=5\r\n\r\n[Other]\r\nk=v\r\n");
  kv::IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 5);  // names match in any case
  ini.WriteInteger("Main", "ActivePage", 2);
  ini.WriteInteger("Main", "Language", 0);
  ini.Save();
  EXPECT_EQ(Content(), "[main]\r\nactivepage=2\r\nLanguage=0\r\n\r\n[Other]\r\nk=v\r\n");
}

// A write gives back every line it does not change byte for byte, stray
// carriage returns included, and a new section takes the file's line ends.
TEST_F(IniFileTest, LinesAWriteDoesNotChangeKeepTheirBytes) {
  Put("; edited\r\r\n[main]\r\nx = 1 \r\n[BRC]\r\r\nFPS=25");
  kv::IniFile ini(path_);
  ini.WriteInteger("Main", "x", 2);
  ini.WriteInteger("CPG", "S", 4000);
  ini.Save();
  EXPECT_EQ(Content(), "; edited\r\r\n[main]\r\nx=2\r\n[BRC]\r\r\nFPS=25\n\r\n[CPG]\r\nS=4000\r\n");
  EXPECT_EQ(ini.ReadInteger("BRC", "FPS", 0), 25);
}

// A hand-written file keeps its own spelling of section and key names: only
// the value changes, and the key stays on its line.
TEST_F(IniFileTest, ReplacingKeepsTheFilesSpellingOfNames) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"[Main]\nactivepage=0x3\nSlim=0\n", "[Main]\nactivepage=3\nSlim=0\n"},
      {"[main]\nACTIVEPAGE=1\n", "[main]\nACTIVEPAGE=3\n"},
      {"[MAIN]\nSlim=1\nActivePage=1\nWinX=0\n", "[MAIN]\nSlim=1\nActivePage=3\nWinX=0\n"},
      {"[ main ]\n  aCtIvEpAgE = 7 \n", "[ main ]\naCtIvEpAgE=3\n"},
      {"[Other]\nActivePage=9\n[mAiN]\nactivePage=2\n", "[Other]\nActivePage=9\n[mAiN]\nactivePage=3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Put(c.before);
    kv::IniFile ini(path_);
    ini.WriteInteger("Main", "ActivePage", 3);
    ini.Save();
    EXPECT_EQ(Content(), c.after);
    EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 3);
  }
}

// A shut-down writes every key of "Main" once; the file's own names and order
// survive, and a key it lacked goes to the end of its section.
TEST_F(IniFileTest, ShutDownOverAHandWrittenSectionKeepsItsNames) {
  Put("[main]\nslim=2\nactivepage=0x3\n\n[BRC]\nFPS=25\n");
  kv::IniFile ini(path_);
  ini.WriteInteger("Main", "ActivePage", ini.ReadInteger("Main", "ActivePage", 1));
  ini.WriteBool("Main", "Slim", ini.ReadBool("Main", "Slim", false));
  ini.WriteBool("Main", "StayOnTop", false);
  ini.Save();
  EXPECT_EQ(Content(), "[main]\nslim=1\nactivepage=3\nStayOnTop=0\n\n[BRC]\nFPS=25\n");
}

TEST_F(IniFileTest, IntegerValues) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"3", 3},          {"-3", -3},        {"0x3", 3},        {"0X1f", 31},
      {"0xFFFFFFFF", -1}, {"+4", 4},        {"abc", 99},       {"", 99},
      {"3 ", 3},         {"3x", 99},        {"0x", 99},        {"0x1G", 99},
      {"99999999999", 99}, {"-0x5", 99},    {"0x123456789", 99},
      // Leading zeros do not count against the 32 bits.
      {"0x0000000064", 100}, {"0X00000000000000000000001f", 31}, {"0x00000000FFFFFFFF", -1},
      {"0x000000100000000", 99}, {"0x 64", 99}, {"0x+64", 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Put(std::string("[Main]\nValue=") + c.text + "\n");
    const kv::IniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("Main", "Value", 99), c.expected);
  }
}

TEST_F(IniFileTest, BooleansAreIntegers) {
  Put("[Main]\nSlim=2\nStayOnTop=0\nAutoResize=yes\n");
  kv::IniFile ini(path_);
  EXPECT_TRUE(ini.ReadBool("Main", "Slim", false));
  EXPECT_FALSE(ini.ReadBool("Main", "StayOnTop", true));
  // "yes" is no integer, so the default comes back; asking with both defaults proves it.
  EXPECT_TRUE(ini.ReadBool("Main", "AutoResize", true));
  EXPECT_FALSE(ini.ReadBool("Main", "AutoResize", false));
}

TEST_F(IniFileTest, HostileFilesReadAsDefaults) {
  std::mt19937 rng(42);
  std::string noise(64 * 1024, '\0');
  for (auto& c : noise) c = static_cast<char>(rng());
  const std::string cases[] = {
      noise,
      "[Main]\nActivePage" + std::string(1 << 20, '7') + "\n",
      "[Main]\nActivePage=" + std::string(1 << 20, '7') + "\n",
      "[Main]\nActivePage\n[Main\n=4\n",
      "[Other]\nActivePage=4\n",
      "[]\n==\n[",
  };
  for (const auto& text : cases) {
    Put(text);
    const kv::IniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 1);
  }
}

// Runs fn as the whole of a forked child: nothing it throws may carry the
// child on into the other tests.
template <typename Fn>
[[noreturn]] void InChild(Fn fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "unexpected exception: " << e.what();
  }
  ::_exit(testing::Test::HasFailure() ? 1 : 0);
}

// Root may write anywhere, so the refusal is checked from an unprivileged
// child process when the tests run as root.
template <typename Fn>
void AsUnprivilegedUser(Fn fn) {
  if (::geteuid() != 0) {
    fn();
    return;
  }
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    InChild(fn);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(IniFileTest, ReadOnlyFolderRaisesTheMessageAndKeepsTheOldFile) {
  Put("[Main]\nActivePage=4\n");
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  AsUnprivilegedUser([&] {
    kv::IniFile ini(path_);
    ini.WriteInteger("Main", "ActivePage", 2);
    try {
      ini.Save();
      ADD_FAILURE() << "expected an error";
    } catch (const kv::Error& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + path_);
    }
  });
  EXPECT_EQ(Content(), "[Main]\nActivePage=4\n");
}

TEST_F(IniFileTest, TheFirstWriteMakesTheMissingFoldersForTheUserAlone) {
  const fs::path config = dir_ / "home" / ".config";
  const std::string path = (config / "kelvane" / "kelvane.ini").string();
  kv::IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 1);
  EXPECT_FALSE(fs::exists(dir_ / "home")) << "made by reading";
  ini.WriteInteger("Main", "ActivePage", 3);
  EXPECT_FALSE(fs::exists(dir_ / "home")) << "made by a change held in memory";
  ini.Save();
  EXPECT_EQ(kv::IniFile(path).ReadInteger("Main", "ActivePage", 1), 3);
  for (const fs::path& folder : {dir_ / "home", config, config / "kelvane"}) {
    SCOPED_TRACE(folder.string());
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

TEST_F(IniFileTest, RefusedWriteLeavesNoTemporaryFileBehind) {
  // A folder standing where the file should be: the rename cannot replace it.
  fs::create_directory(path_);
  kv::IniFile ini(path_);
  ini.WriteInteger("Main", "ActivePage", 2);
  EXPECT_THROW(ini.Save(), kv::Error);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A file saved by an editor that puts a byte-order mark first: the mark is
// no part of the first line, and it stays at the start of the file.
TEST_F(IniFileTest, AByteOrderMarkIsReadPastAndKept) {
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    std::string before;
    int read;
    std::string after;
  };
  const Case cases[] = {
      {mark + "[Main]\nActivePage=3\n", 3, mark + "[Main]\nActivePage=2\nSlim=0\n"},
      {mark + "[Main]\r\nActivePage=3\r\n", 3, mark + "[Main]\r\nActivePage=2\r\nSlim=0\r\n"},
      {mark + "; mine\n[main]\nactivepage=0x3", 3, mark + "; mine\n[main]\nactivepage=2\nSlim=0\n"},
      {mark + "[BRC]\nFPS=25\n", 1, mark + "[BRC]\nFPS=25\n\n[Main]\nActivePage=2\nSlim=0\n"},
      {mark, 1, mark + "[Main]\nActivePage=2\nSlim=0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Put(c.before);
    kv::IniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), c.read);
    ini.WriteInteger("Main", "ActivePage", 2);
    ini.WriteBool("Main", "Slim", false);
    ini.Save();
    EXPECT_EQ(Content(), c.after);
  }
}

// The file is read when the object is made: what happens to it afterwards is
// not seen by reads. A file gone by the time of Save gets the values written
// alone, as writing each key on its own would have left it.
TEST_F(IniFileTest, ReadOnceAndWrittenOnce) {
  Put("[Main]\nActivePage=4\n; kept\n");
  kv::IniFile ini(path_);
  Put("[Main]\nActivePage=6\n");
  EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 4);
  fs::remove(path_);
  EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 4);
  ini.WriteInteger("Main", "ActivePage", 5);
  ini.WriteInteger("Main", "Slim", 1);
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 5);
  EXPECT_EQ(ini.ReadInteger("main", "SLIM", 0), 1);
  ini.Save();
  EXPECT_EQ(Content(), "[Main]\nActivePage=5\nSlim=1\n");
}

// What another program or an editor changes in the file while this one runs
// stays, wherever this one writes no value; the values it writes win.
TEST_F(IniFileTest, WhatOthersChangeMeanwhileIsKeptAtSave) {
  // What the file holds by the time of Save, and what Save makes of it.
  const std::pair<const char*, const char*> cases[] = {
      {"[Main]\nActivePage=4\nLanguage=2\n", "[Main]\nActivePage=5\nLanguage=2\nSlim=1\n"},
      {"[Other]\nKey=x\n\n[Main]\nActivePage=9\n", "[Other]\nKey=x\n\n[Main]\nActivePage=5\nSlim=1\n"},
      {"[Main]\nActivePage=4\n\n[Tool]\nA=1\n", "[Main]\nActivePage=5\nSlim=1\n\n[Tool]\nA=1\n"},
      {"; only a comment now\n", "; only a comment now\n\n[Main]\nActivePage=5\nSlim=1\n"},
  };
  for (const auto& [meanwhile, saved] : cases) {
    SCOPED_TRACE(meanwhile);
    Put("[Main]\nActivePage=4\n");
    kv::IniFile ini(path_);
    Put(meanwhile);
    ini.WriteInteger("Main", "ActivePage", 5);
    ini.WriteBool("Main", "Slim", true);
    ini.Save();
    EXPECT_EQ(Content(), saved);
  }
}

namespace reference {

// What the file became when every key was written on its own: each write read
// the whole file, changed or added one line and wrote every line back. One
// write of all keys at exit must give the same bytes.
std::string Trim(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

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

// The header's line and one past the section's last non-blank line, if found.
bool FindSection(const std::vector<std::string>& lines, const std::string& section,
                 std::size_t& header, std::size_t& end) {
  std::string name;
  bool found = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!SectionHeader(lines[i], name)) continue;
    if (found) return true;
    if (SameName(name, section)) {
      found = true;
      header = i;
      end = i + 1;
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        if (SectionHeader(lines[j], name)) break;
        if (!Trim(lines[j]).empty()) end = j + 1;
      }
    }
  }
  return found;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Read(const std::string& text, const std::string& section, const std::string& key) {
  const std::vector<std::string> lines = Lines(text);
  std::size_t header = 0;
  std::size_t end = 0;
  std::string k;
  std::string v;
  if (FindSection(lines, section, header, end))
    for (std::size_t i = header + 1; i < end; ++i)
      if (KeyLine(lines[i], k, v) && SameName(k, key)) return v;
  return "<missing>";
}

std::string Write(const std::string& text, const std::string& section, const std::string& key,
                  const std::string& value) {
  std::vector<std::string> lines = Lines(text);
  const std::string cr = !lines.empty() && !lines.front().empty() && lines.front().back() == '\r' ? "\r" : "";
  std::size_t header = 0;
  std::size_t end = 0;
  if (!FindSection(lines, section, header, end)) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back(cr);
    lines.push_back("[" + section + "]" + cr);
    lines.push_back(key + "=" + value + cr);
  } else {
    std::string k;
    std::string v;
    bool replaced = false;
    for (std::size_t i = header + 1; i < end && !replaced; ++i) {
      if (KeyLine(lines[i], k, v) && SameName(k, key)) {
        lines[i] = k + "=" + value + (lines[i].back() == '\r' ? "\r" : "");
        replaced = true;
      }
    }
    if (!replaced) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end), key + "=" + value + cr);
  }
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

}  // namespace reference

struct KeyWrite {
  std::string section;
  std::string key;
  int value;
};

// The keys a shut-down writes, in its order: each module's section, then "Main".
std::vector<KeyWrite> ShutDownWrites(int seed) {
  std::vector<KeyWrite> writes;
  const std::pair<const char*, std::vector<const char*>> sections[] = {
      {"BRC", {"AudioStreams", "AudioFormat", "AudioBitrate", "VideoBitrate", "V-MAX", "Length", "L-MAX",
               "FPS", "FileSize", "S-MAX", "LockButton"}},
      {"CPG", {"S", "I", "C", "D"}},
      {"PQR", {"ForcePreview", "EXIF", "UnitDoc", "UnitPPI", "CalcLock", "AllTypes"}},
      {"Main", {"ActivePage", "Language", "Slim", "StayOnTop", "AutoResize", "WinX", "WinY"}},
  };
  for (const auto& [section, keys] : sections)
    for (const char* key : keys) writes.push_back({section, key, seed * 7 - static_cast<int>(writes.size())});
  return writes;
}

// Files put together from the pieces a settings file is made of, hand-edited
// ones and broken ones included.
std::vector<std::string> PieceFiles() {
  const char* const pieces[] = {
      "[Main]", "[main]", "[ MAIN ]", "[BRC]", "[brc]x", "[CPG]", "[PQR]", "[Other]", "[", "]", "[]",
      "ActivePage=3", "activepage = 0x3", "Slim=2", "SLIM", "FPS=25", " fps =30 ", "S=1", "c=0x14",
      "EXIF=0", "=5", "==", "; comment", "#x=1", "\t", " ", "\r", "", "WinX=-5", "x"};
  std::mt19937 rng(7);
  std::vector<std::string> files;
  for (int f = 0; f < 400; ++f) {
    std::string text;
    const int lines = static_cast<int>(rng() % 14);
    for (int i = 0; i < lines; ++i) {
      text += pieces[rng() % std::size(pieces)];
      if (rng() % 5 == 0) text += pieces[rng() % std::size(pieces)];
      if (i + 1 < lines || rng() % 3 != 0) text += rng() % 4 == 0 ? "\r\n" : "\n";
    }
    files.push_back(text);
  }
  return files;
}

TEST_F(IniFileTest, OneWriteAtExitGivesWhatWritingEachKeyGave) {
  std::vector<std::string> files = {
      "",
      "\n\n  \n",
      "[Main]",
      "[Main]\nActivePage=2",
      "[BRC]\nAudioStreams=1\nFPS=25\n\n[CPG]\nS=4000\n\n[PQR]\nEXIF=1\n\n[Main]\nActivePage=1\n",
      "; edited\r\r\n[main]\r\nx = 1 \r\n[BRC]\r\r\nFPS=25",
      "[main]\r\nactivepage=5\r\n\r\n\r\n[brc]\r\nfps=30\r\n\r\n",
      "[Main]\nActivePage=1\n[Other]\nx=1\n[MAIN]\nActivePage=9\n",
      "ActivePage=7\n; before any section\n[CPG]\n\n\nS=1\n  \n",
      "[ PQR ]\nEXIF = 0\n\n; later\nCalcLock=2\n\n[Main]\n",
      "[Main]\nSlim=1\nslim=0\n=5\n ActivePage\n",
      "[]\n==\n[",
      "[Other]\n\n",
  };
  for (std::string& f : PieceFiles()) files.push_back(std::move(f));
  std::vector<KeyWrite> twice = ShutDownWrites(3);
  for (const KeyWrite& w : ShutDownWrites(5)) twice.push_back(w);
  twice.push_back({"brc", "fps", 1});
  twice.push_back({"New", "K", 2});
  twice.push_back({"cpg", "NEW", 3});
  const std::vector<KeyWrite> sequences[] = {ShutDownWrites(1), twice};

  for (std::size_t f = 0; f < files.size(); ++f) {
    SCOPED_TRACE(testing::PrintToString(files[f]));
    for (const auto& writes : sequences) {
      Put(files[f]);
      kv::IniFile ini(path_);
      std::string expected = files[f];
      for (const KeyWrite& w : writes) {
        ASSERT_EQ(ini.ReadString(w.section, w.key, "<missing>"), reference::Read(expected, w.section, w.key))
            << w.section << "/" << w.key;
        ini.WriteInteger(w.section, w.key, w.value);
        expected = reference::Write(expected, w.section, w.key, std::to_string(w.value));
      }
      ini.Save();
      ASSERT_EQ(Content(), expected);
    }
  }
}

// Thousands of keys in one section, each spelled twice in other cases: every
// one is found by its name in any case, at its first line.
TEST_F(IniFileTest, ASectionOfManyKeysFindsEachKeyAtItsFirstLine) {
  constexpr int kKeys = 5000;
  std::string text = "[Other]\nKey7=no\n[Main]\n";
  for (int i = 0; i < kKeys; ++i) text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  for (int i = 0; i < kKeys; ++i) text += "KEY" + std::to_string(i) + "=-1\n";
  text += "[More]\nkey1=no\n";
  Put(text);
  kv::IniFile ini(path_);
  for (int i = 0; i < kKeys; ++i)
    ASSERT_EQ(ini.ReadInteger("MAIN", "kEy" + std::to_string(i), -2), i) << i;
  EXPECT_EQ(ini.ReadInteger("Main", "Key" + std::to_string(kKeys), -2), -2);
  ini.WriteInteger("Main", "key4999", 7);
  ini.WriteInteger("Main", "Key5000", 8);
  ini.Save();
  const std::string last = "Key4999=7\n";
  EXPECT_NE(Content().find("\n" + last), std::string::npos);
  EXPECT_NE(Content().find("KEY4999=-1\nKey5000=8\n[More]"), std::string::npos);
}

// Waits for fn in a child process, which is ended if it takes longer than a
// settings file ever should.
template <typename Fn>
void WithinSeconds(int seconds, Fn fn) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) InChild(fn);
  int status = 0;
  for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++waited) {
    if (waited == seconds * 20) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      FAIL() << "still waiting after " << seconds << " s";
    }
    ::usleep(50000);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A FIFO, a socket or a folder where the settings file should be: start-up
// goes on with the defaults at once, and the exit's write is refused instead
// of putting a file in its place.
TEST_F(IniFileTest, WhatIsNoRegularFileIsUnusableAndLeftInPlace) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path socketPath = dir_ / "socket";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_directory(dir_ / "folder");
  fs::create_symlink(fifo, dir_ / "link-to-fifo");
  struct Case {
    const char* name;
    fs::path path;
    fs::file_type type;
  };
  const Case cases[] = {
      {"a FIFO", fifo, fs::file_type::fifo},
      {"a link to a FIFO", dir_ / "link-to-fifo", fs::file_type::fifo},
      {"a socket", socketPath, fs::file_type::socket},
      {"a folder", dir_ / "folder", fs::file_type::directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithinSeconds(5, [&] {
      kv::IniFile ini(c.path.string());
      EXPECT_FALSE(ini.Exists());
      EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 1);
      ini.WriteInteger("Main", "ActivePage", 2);
      try {
        ini.Save();
        ADD_FAILURE() << "expected an error";
      } catch (const kv::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + c.path.string());
      }
    });
    EXPECT_EQ(fs::status(c.path).type(), c.type);
  }
  ::close(sock);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

// What cannot be read cannot be written back whole: the file keeps its bytes.
TEST_F(IniFileTest, AFileThatCannotBeReadIsNotReplaced) {
  Put("[Main]\nActivePage=4\n; the user's own\n");
  fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
  fs::permissions(dir_, fs::perms::all);
  AsUnprivilegedUser([&] {
    kv::IniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 1);
    ini.WriteInteger("Main", "ActivePage", 2);
    EXPECT_THROW(ini.Save(), kv::Error);
  });
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Content(), "[Main]\nActivePage=4\n; the user's own\n");
}

// A file larger than any settings file is not read into memory at all.
TEST_F(IniFileTest, AFileTooLargeToHoldIsUnusable) {
  Put("[Main]\nActivePage=4\n");
  const auto size = std::uintmax_t{65} << 20;
  fs::resize_file(path_, size);  // sparse: no disk space taken
  kv::IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 1);
  ini.WriteInteger("Main", "ActivePage", 2);
  EXPECT_THROW(ini.Save(), kv::Error);
  EXPECT_EQ(fs::file_size(path_), size);
}

}  // namespace
