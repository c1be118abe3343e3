// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/core/Error.h"

namespace fs = std::filesystem;

namespace {

class IniFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kv-ini-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    path_ = (dir_ / "kelvane.ini").string();
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  void Put(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string Content() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
  std::string path_;
};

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
  EXPECT_EQ(Content(), "[BRC]\nFPS=25\n\n[CPG]\nChapters=10\n\n[Main]\nActivePage=3\nSlim=0\nWinX=-5\n");
  EXPECT_TRUE(ini.Exists());
}

TEST_F(IniFileTest, ReplacesInPlaceAndAppendsToTheRightSection) {
  Put("[main]\r\nactivepage=5\r\n\r\n[Other]\r\nk=v\r\n");
  kv::IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 5);  // names match in any case
  ini.WriteInteger("Main", "ActivePage", 2);
  ini.WriteInteger("Main", "Language", 0);
  EXPECT_EQ(Content(), "[main]\r\nactivepage=2\r\nLanguage=0\r\n\r\n[Other]\r\nk=v\r\n");
}

// A write gives back every line it does not change byte for byte, stray
// carriage returns included, and a new section takes the file's line ends.
TEST_F(IniFileTest, LinesAWriteDoesNotChangeKeepTheirBytes) {
  Put("; edited\r\r\n[main]\r\nx = 1 \r\n[BRC]\r\r\nFPS=25");
  kv::IniFile ini(path_);
  ini.WriteInteger("Main", "x", 2);
  ini.WriteInteger("CPG", "S", 4000);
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
  };
  kv::IniFile ini(path_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Put(std::string("[Main]\nValue=") + c.text + "\n");
    EXPECT_EQ(ini.ReadInteger("Main", "Value", 99), c.expected);
  }
}

TEST_F(IniFileTest, BooleansAreIntegers) {
  Put("[Main]\nSlim=2\nStayOnTop=0\nAutoResize=yes\n");
  kv::IniFile ini(path_);
  EXPECT_TRUE(ini.ReadBool("Main", "Slim", false));
  EXPECT_FALSE(ini.ReadBool("Main", "StayOnTop", true));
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
  kv::IniFile ini(path_);
  for (const auto& text : cases) {
    Put(text);
    EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 1);
  }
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
    fn();
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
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
    try {
      ini.WriteInteger("Main", "ActivePage", 2);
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
  EXPECT_EQ(ini.ReadInteger("Main", "ActivePage", 1), 3);
  for (const fs::path& folder : {dir_ / "home", config, config / "kelvane"}) {
    SCOPED_TRACE(folder.string());
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

TEST_F(IniFileTest, RefusedWriteLeavesNoTemporaryFileBehind) {
  // A folder standing where the file should be: the rename cannot replace it.
  fs::create_directory(path_);
  kv::IniFile ini(path_);
  EXPECT_THROW(ini.WriteInteger("Main", "ActivePage", 2), kv::Error);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
