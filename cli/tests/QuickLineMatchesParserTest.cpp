// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own line reader held to the argument parser: every valid
// line of every subcommand, run once through each in a process of its own,
// prints the same on both outputs and ends with the same status; the lines
// with a mistake in them are left to the parser.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ParserEntry.h"
#include "cli/QuickLine.h"
#include "cli/tests/RunCli.h"
#include "common/core/PrivateLibrary.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Not an exit status of the program: the reader left the line to the parser.
constexpr int kLeftToParser = 99;

struct Ran {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the line in a child process, in the numeric locale named, its
// outputs caught in files.
Ran InChild(const std::vector<std::string>& args, const std::string& locale, bool quick) {
  const fs::path dir = fs::path(testing::TempDir()) / ("kv-quick-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("LC_ALL", locale.c_str(), 1);
    ::setenv("LOCPATH", kvcli_test::Locales().c_str(), 1);
    std::FILE* out = std::freopen((dir / "out").c_str(), "w", stdout);
    std::FILE* err = std::freopen((dir / "err").c_str(), "w", stderr);
    if (out == nullptr || err == nullptr) ::_exit(98);
    std::vector<std::string> line{"kelvane-calc"};
    line.insert(line.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : line) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(line.size());
    int status = kLeftToParser;
    if (quick) {
      if (const auto ran = kvcli::RunQuickLine(argc, argv.data(), stdout, stderr)) status = *ran;
    } else {
      const auto parse = reinterpret_cast<decltype(&kv_calc_parse_and_run)>(
          kv::LoadPrivateFunction("kelvane-calc-parser.so", "calc", kParseAndRunSymbol, "the parser"));
      status = parse(argc, argv.data());
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(status);
  }
  Ran ran;
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  if (WIFEXITED(wstatus)) ran.status = WEXITSTATUS(wstatus);
  ran.out = ReadAll(dir / "out");
  ran.err = ReadAll(dir / "err");
  fs::remove_all(dir);
  return ran;
}

std::string Call(const std::vector<std::string>& args) {
  std::string call;
  for (const std::string& a : args) call += "[" + a + "] ";
  return call;
}

class QuickLineTest : public testing::Test {
 protected:
  void SetUp() override {
    if (kvcli_test::Locales().empty()) GTEST_SKIP() << "no locale sources to make en_US and de_DE from";
    folder_.Write("a", std::string(2048, 'x'));
    folder_.Write("b", std::string(1024, 'x'));
  }

  std::string File(const std::string& name) const { return folder_.Path(name); }
  kv::test::TempFolder folder_{"kv-quick-files"};
};

struct Line {
  std::vector<std::string> args;
  std::string locale = "en_US.UTF-8";
};

TEST_F(QuickLineTest, EveryValidLineReadsAsTheParserReadsIt) {
  const std::string pictures = KV_PICTURES_DIR;
  const std::string canon = pictures + "/Canon.jpg", apple = pictures + "/Apple.jpg";
  const std::string gone = File("gone.jpg");
  const Line lines[] = {
      // bbc: values, switches anywhere, a negative value, --files in both forms.
      {{"bbc", "1536", "KB"}},
      {{"bbc", "1536"}},
      {{"bbc", "--general", "1536", "KB"}},
      {{"bbc", "1536", "KB", "--general"}},
      {{"bbc", "1536", "--json", "kilobyte"}},
      {{"bbc", "--json", "--general", "1", "EB"}},
      {{"bbc", "-1", "KB"}},
      {{"bbc", "-1,5", "KB"}, "de_DE.UTF-8"},
      {{"bbc", "--", "-1", "KB"}},
      {{"bbc", "1", "--", "KB"}},
      {{"bbc", "1536", "KB"}, "de_DE.UTF-8"},
      {{"bbc", "0"}},
      {{"bbc", "1e5000"}},
      {{"bbc", "9e4931", "EB"}},
      {{"bbc", "--files", File("a"), File("b")}},
      {{"bbc", "--files=" + File("a"), File("b"), "--json"}},
      {{"bbc", "--general", "--files", File("a")}},
      {{"bbc", "--files", File("a"), File("missing")}},
      // brc: every option in both forms.
      {{"brc"}},
      {{"brc", "--json"}},
      {{"brc", "--lock", "size", "--video", "4.5", "--length", "1:00:00"}},
      {{"brc", "--lock=video", "--size=700", "--length=5400", "--length-max=3", "--fps=24", "--audio-streams=0"}},
      {{"brc", "--lock", "size", "--audio-streams", "9", "--audio-format", "PCM"}},
      {{"brc", "--audio-format=mpeg", "--audio-bitrate=128", "--size-max=9216", "--size=9999"}},
      {{"brc", "--audio-bitrate", "64", "--size-max", "1024", "--json"}},
      {{"brc", "--length", "99999"}},
      {{"brc", "--length", "1", "--fps", "1000"}},
      {{"brc", "--lock", "length", "--size", "0", "--video=0.5"}},
      // cia
      {{"cia", "100", "Celsius"}},
      {{"cia", "-40", "Celsius"}},
      {{"cia", "1", "Miles", "--to", "Kilometers"}},
      {{"cia", "--to=Kilometers", "1", "Miles", "--json"}},
      {{"cia", "--general", "1", "Years"}},
      {{"cia", "100", "kilometers/hours", "--json"}},
      {{"cia", "1,5", "UKGallons/Minutes"}, "de_DE.UTF-8"},
      {{"cia", "--to", "Feet", "--", "-1", "Meters"}},
      {{"cia", "1", "Meters", "--to", "Celsius"}},
      {{"cia", "1e308", "Parsecs"}},
      // cpg
      {{"cpg"}},
      {{"cpg", "--json"}},
      {{"cpg", "--begin", "4050", "--decimals", "2", "--chapters", "2"}},
      {{"cpg", "--begin=0", "--interval=30000", "--chapters=97", "--decimals=0"}},
      {{"cpg", "--format", "matroska", "--chapters", "2"}},
      {{"cpg", "--format=FFMETADATA", "--chapters", "3"}},
      {{"cpg", "--format", "timestamps", "--json"}},
      {{"cpg", "--format", "Ogm", "-o", File("list.txt")}},
      {{"cpg", "--output=" + File("film.xml"), "--json"}},
      {{"cpg", "-o" + File("film.ffmeta"), "--chapters", "1"}},
      {{"cpg", "--output", File("no-such-folder/list.txt")}},
      // tbo
      {{"tbo", "between", "2026-12-15T10:00", "2026-12-15T11:30"}},
      {{"tbo", "between", "--json", "2024-01-01", "2025-01-01"}},
      {{"tbo", "between", "2025-01-01", "2024-01-01T00:00:00"}, "de_DE.UTF-8"},
      {{"tbo", "between", "2026-02-30", "2026-03-01"}},
      {{"tbo", "add", "2026-12-15T10:00", "90", "minutes"}},
      {{"tbo", "add", "2001-01-31", "1", "month", "--json"}},
      {{"tbo", "add", "2001-02-28", "-1", "years"}},
      {{"tbo", "add", "--", "2001-02-28", "-1", "Years"}},
      {{"tbo", "add", "0001-01-01 23:59:59.999", "1", "seconds"}},
      {{"tbo", "add", "9999-12-31", "1", "days"}},
      // pqr
      {{"pqr", canon}},
      {{"pqr", canon, apple, gone}},
      {{"pqr", "--all", canon}},
      {{"pqr", "--json", canon, apple}},
      {{"pqr", canon, "--json", "--all", apple}},
      {{"pqr", "--json", gone}},
      {{"pqr", "--", canon}},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(Call(line.args) + line.locale);
    const Ran quick = InChild(line.args, line.locale, true);
    const Ran parser = InChild(line.args, line.locale, false);
    EXPECT_NE(quick.status, kLeftToParser) << "left to the parser";
    EXPECT_EQ(quick.status, parser.status);
    EXPECT_EQ(quick.out, parser.out);
    EXPECT_EQ(quick.err, parser.err);
  }
}

// A line with a mistake in it, help and the version are the parser's: the
// reader prints nothing of them, so the parser's messages are the only ones.
TEST_F(QuickLineTest, LinesWithAMistakeAreLeftToTheParser) {
  const std::vector<std::string> lines[] = {
      {},
      {"--help"},
      {"--version"},
      {"nosuch"},
      {"bbc"},
      {"bbc", "--help"},
      {"bbc", "12x"},
      {"bbc", ""},
      {"bbc", "1", "kb"},
      {"bbc", "1", "KB", "2"},
      {"bbc", "1", "--files", File("a")},
      {"bbc", "--files"},
      {"bbc", "--files", File("a"), "-1"},
      {"bbc", "--general", "--general", "1"},
      {"bbc", "--json=true", "1"},
      {"bbc", "1", "KB", "--", "x"},
      {"bbc", "-x"},
      {"bbc", "1", "tbo"},
      {"cia", "1"},
      {"cia", "1", "Smoots"},
      {"cia", "1", "Meters", "--to"},
      {"cia", "1", "Meters", "--to="},
      {"cia", "1", "Meters", "--to", "--json"},
      {"cia", "1", "Meters/Hours/Hours"},
      {"cpg", "--chapters", "98"},
      {"cpg", "--chapters", "010"},
      {"cpg", "--chapters", "+5"},
      {"cpg", "--decimals", "x"},
      {"cpg", "--format", "pdf"},
      {"cpg", "extra"},
      {"brc", "--lock", "audio"},
      {"brc", "--lock", "Size"},
      {"brc", "--lock", "size", "--size", "700"},
      {"brc", "--audio-bitrate", "100"},
      {"brc", "--size-max", "1000"},
      {"brc", "--length", "1:75:00"},
      {"brc", "--video", "-1"},
      {"brc", "--size", "1", "--size", "2"},
      {"tbo"},
      {"tbo", "between", "2026-01-01"},
      {"tbo", "add", "2026-01-01", "1", "fortnights"},
      {"tbo", "add", "2026-01-01", "1e3", "days"},
      {"tbo", "between", "15.12.2026", "2026-12-15"},
      {"tbo", "--json", "between", "2026-01-01", "2026-01-02"},
      {"pqr"},
      {"pqr", "--all"},
      {"pqr", File("a"), "--", File("b")},
  };
  for (const auto& args : lines) {
    SCOPED_TRACE(Call(args));
    const Ran quick = InChild(args, "en_US.UTF-8", true);
    EXPECT_EQ(quick.status, kLeftToParser);
    EXPECT_EQ(quick.out, "");
    EXPECT_EQ(quick.err, "");
  }
}

}  // namespace
