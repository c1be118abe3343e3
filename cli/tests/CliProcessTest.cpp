// SPDX-License-Identifier: GPL-3.0-or-later
// kelvane-calc run as a process: worked examples of every subcommand, the
// regional separators, usage and calculation errors, and --json read back by
// Python.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/tests/RunCli.h"
#include "modules/pqr/metadata/samples/SampleHeif.h"
#include "modules/pqr/metadata/samples/SampleJpeg.h"
#include "tests/support/TempFolder.h"

namespace {

using kvcli_test::Lines;
using kvcli_test::Locales;
using kvcli_test::Outcome;
using kvcli_test::RunCli;

// The line of the output that ends in `ending` (a row label and marker, a
// unit name), so tests read rows by their names, not their places.
std::string LineEndingIn(const std::string& out, const std::string& ending) {
  // The first matching line wins. Without a match the text returned starts with "(no", which
  // NumberOf then yields, so the comparison fails with a readable message.
  for (const std::string& line : Lines(out))
    if (line.size() >= ending.size() &&
        line.compare(line.size() - ending.size(), ending.size(), ending) == 0)
      return line;
  return "(no line ending in \"" + ending + "\")";
}

// The number in front of a result line, without the padding of the list.
std::string NumberOf(const std::string& line) {
  // For "   527,040.00 minutes " this gives "527,040.00". A line without a further blank is
  // returned to its end, as for a date-time; the line needs at least one character that is not a
  // blank.
  const std::size_t start = line.find_first_not_of(' ');
  return line.substr(start, line.find(' ', start) - start);
}

// A converter line's end: the unit name padded to 18 characters (a longer
// one whole) and the marker.
std::string UnitRow(const std::string& name, bool chosen = false) {
  return name + std::string(name.size() < 18 ? 18 - name.size() : 0, ' ') + (chosen ? " < " : "   ");
}

class CliTest : public testing::Test {
 protected:
  void SetUp() override {
    if (Locales().empty()) GTEST_SKIP() << "no locale sources to make en_US and de_DE from";
  }
  // Writes a picture of the test's own and returns its path.
  std::string Picture(const std::string& name, const kv::samples::Bytes& bytes) const {
    return folder_.Write(name, bytes);
  }

  const kv::test::TempFolder folder_{"kv-cli-picture"};
};

// One run of the program checked at a single row: row picks the line by how it ends, and expected
// is the number at its start.
struct Example {
  std::vector<std::string> args;
  std::string locale;
  std::string row;       // the line ending in this
  std::string expected;  // has this number
};

TEST_F(CliTest, WorkedExamplesInTheirRows) {
  const std::string us = "en_US.UTF-8", de = "de_DE.UTF-8";
  const Example examples[] = {
      {{"bbc", "1536", "KB"}, us, "Bit        b   ", "12,582,912.00"},
      {{"bbc", "1536", "kilobyte"}, us, "Kilobit   Kb   ", "12,288.00"},
      {{"bbc", "1536", "KB"}, us, "Gigabit   Gb   ", "0.01"},
      {{"bbc", "1536", "KB"}, us, "Kilobyte  KB < ", "1,536.00"},
      {{"bbc", "1536", "KB"}, us, "Megabyte  MB   ", "1.50"},
      {{"bbc", "1536", "KB"}, de, "Byte       B   ", "1.572.864,00"},
      // No regional settings: the fallback "." and ",", as in the window.
      {{"bbc", "1536", "KB"}, "C", "Byte       B   ", "1,572,864.00"},
      {{"bbc", "1536", "KB"}, "C.UTF-8", "Byte       B   ", "1,572,864.00"},
      {{"bbc", "1536", "KB"}, "POSIX", "Byte       B   ", "1,572,864.00"},
      // Pasted with a line break, a tab or a typeset minus sign.
      {{"bbc", "1536\n", "KB"}, us, "Kilobyte  KB < ", "1,536.00"},
      {{"bbc", "\t1536 ", "KB"}, us, "Kilobyte  KB < ", "1,536.00"},
      {{"bbc", "\u22121", "KB"}, us, "Bit        b   ", "-8,192.00"},
      {{"cia", "\u221240\n", "Celsius"}, us, UnitRow("Fahrenheit"), "-40.00"},
      {{"tbo", "add", "2026-12-15T10:00", "90\n", "minutes"},
       us,
       "T11:30:00",
       "2026-12-15T11:30:00"},
      {{"bbc", "1", "EB"}, us, "Bit        b   ", "9.22337203685477581E18"},
      {{"bbc", "1", "EB"}, us, "Kilobit   Kb   ", "9,007,199,254,740,992.00"},
      {{"bbc", "1", "EB", "--general"}, us, "Kilobit   Kb   ", "9.00719925474099E15"},
      {{"bbc", "1", "EB", "--general"}, us, "Megabit   Mb   ", "8796093022208"},
      {{"bbc", "1", "--general"}, us, "Exabyte   EB   ", "1.0842021724855E-19"},
      {{"bbc", "0.125"}, us, "Bit        b < ", "0.13"},
      {{"bbc", "--", "-1", "KB"}, us, "Bit        b   ", "-8,192.00"},
      {{"cia", "100", "Celsius", "--general"}, us, UnitRow("Fahrenheit"), "212"},
      {{"cia", "100", "celsius"}, us, UnitRow("Rankine"), "671.67"},
      {{"cia", "-40", "Celsius"}, us, UnitRow("Fahrenheit"), "-40.00"},
      {{"cia", "1", "Years", "--general"}, us, UnitRow("Days"), "365.25"},
      {{"cia", "1", "Acres", "--general"}, de, UnitRow("SquareMeters"), "4046,8564224"},
      {{"cia", "100", "kilometers/hours"}, us, UnitRow("Miles/Hours"), "62.14"},
      {{"cia", "100", "Kilometers/Hours"}, us, UnitRow("Kilometers/Hours", true), "100.00"},
      {{"cia", "1", "NauticalMiles/Hours", "--general"}, us, UnitRow("Kilometers/Hours"), "1.852"},
      {{"cia", "1", "Feet/Seconds", "--general"}, us, UnitRow("Feet/Minutes"), "60"},
      {{"cia", "1,5", "UKGallons/Minutes"}, de, UnitRow("Liters/Minutes"), "6,82"},
      {{"cia", "1", "CubicFeet/Minutes", "--general"}, us, UnitRow("FluidGallons/Minutes"),
       "7.48051948051948"},
      {{"tbo", "add", "2026-12-15T10:00", "90", "minutes"}, us, "T11:30:00", "2026-12-15T11:30:00"},
      {{"tbo", "add", "2001-01-31T08:15:00", "1", "month"}, us, "T08:15:00", "2001-02-28T08:15:00"},
      {{"tbo", "add", "2001-02-28", "-1", "years"}, us, "T00:00:00", "2000-02-28T00:00:00"},
      {{"tbo", "add", "0001-01-01 23:59:59.999", "1", "seconds"},
       us,
       ".999",
       "0001-01-02T00:00:00.999"},
      {{"tbo", "between", "2026-12-15T10:00", "2026-12-15T11:30"}, us, "seconds ", "5,400.00"},
  };
  for (const Example& e : examples) {
    std::string call;
    for (const std::string& a : e.args) call += a + " ";
    SCOPED_TRACE(call + "in " + e.locale);
    const Outcome run = RunCli(e.args, e.locale);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(NumberOf(LineEndingIn(run.out, e.row)), e.expected) << run.out;
  }
}

TEST_F(CliTest, ResultListsArePrintedFlushRightAsTheWindowShowsThem) {
  // 2024 is a leap year, so the span is 366 days, or 366 * 86400 = 31,622,400 seconds. Months and
  // years are average ones here: 366 / 365.25 gives 1.00.
  const Outcome run =
      RunCli({"tbo", "between", "2024-01-01", "2025-01-01T00:00:00"}, "en_US.UTF-8");
  ASSERT_EQ(run.status, 0) << run.err;
  // Compared as one text because the padding is the point: the numbers line up on the longest, and
  // the unit names are padded behind them.
  EXPECT_EQ(run.out,
            "31,622,400.00 seconds \n"
            "   527,040.00 minutes \n"
            "     8,784.00 hours   \n"
            "       366.00 days    \n"
            "        52.29 weeks   \n"
            "        12.02 months  \n"
            "         1.00 years   \n");
  // Either order gives the same lines.
  EXPECT_EQ(RunCli({"tbo", "between", "2025-01-01", "2024-01-01"}, "en_US.UTF-8").out, run.out);
}

TEST_F(CliTest, ZeroOrANumberTooLargeGivesNoLines) {
  // Zero in any spelling, and a number beyond even the 80-bit extended range (about 1.2e4932),
  // give an empty list and not an error. That differs from 9e4931 EB further down, which can be
  // read but overflows when converted.
  for (const char* value : {"0", "-0", "0.000", "1e5000"}) {
    SCOPED_TRACE(value);
    const Outcome run = RunCli({"bbc", value}, "en_US.UTF-8");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(CliTest, ChapterListWithTheWindowsDefaultsAndEdges) {
  // The first chapter is at 0, the second at the begin time, and the interval counts only from
  // there: 0, 4, 7, 10 seconds.
  const Outcome defaults = RunCli({"cpg"});
  EXPECT_EQ(defaults.status, 0);
  EXPECT_EQ(defaults.out,
            "00:00:00.000\n00:00:04.000\n00:00:07.000\n00:00:10.000\n00:00:13.000\n"
            "00:00:16.000\n00:00:19.000\n00:00:22.000\n00:00:25.000\n00:00:28.000\n");
  // Begin is in milliseconds: 4050 with two decimals is 04.05.
  EXPECT_EQ(RunCli({"cpg", "--begin", "4050", "--decimals", "2", "--chapters", "2"}).out,
            "00:00:00.00\n00:00:04.05\n");
  // Without decimals the point goes as well.
  EXPECT_EQ(RunCli({"cpg", "--chapters", "1", "--decimals", "0"}).out, "00:00:00\n");
  const auto longest =
      Lines(RunCli({"cpg", "--begin", "30000", "--interval", "30000", "--chapters", "97"}).out);
  // An assertion that stops the test, because the lines below index up to 96.
  ASSERT_EQ(longest.size(), 97u);
  // Entry 95 is at 30 + 94 * 30 = 2850 seconds, which is 47:30.
  EXPECT_EQ(longest[95], "00:47:30.000");
  EXPECT_EQ(longest[96], "00:48:00.000");
}

TEST_F(CliTest, ChapterFilesAreWrittenWholeInTheFormatTheNameOrOptionPicks) {
  const kv::test::TempFolder folder("kv-cli-chapters");
  const std::filesystem::path& dir = folder.Dir();
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(RunCli({"cpg", "--chapters", "2", "-o", (dir / "list.txt").string()}).status, 0);
  EXPECT_EQ(read(dir / "list.txt"), "00:00:00.000\r\n00:00:04.000\r\n");
  EXPECT_EQ(RunCli({"cpg", "--chapters", "2", "-o", (dir / "film.XML").string()}).status, 0);
  EXPECT_EQ(read(dir / "film.XML").rfind("<?xml", 0), 0u);
  EXPECT_EQ(RunCli({"cpg", "--chapters", "2", "--format", "ogm", "-o", (dir / "film.XML").string()})
                .status,
            0);
  EXPECT_EQ(read(dir / "film.XML").rfind("CHAPTER01=00:00:00.000\nCHAPTER01NAME=Chapter 01\n", 0),
            0u);

  const std::string inMissingFolder = (dir / "no-such-folder" / "list.txt").string();
  const Outcome refused = RunCli({"cpg", "-o", inMissingFolder});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "kelvane-calc: Cannot create file \"" + inMissingFolder + "\". No such file or directory\n");
}

// A JPEG start and frame header of the given size, padded to `bytes`.
std::string JpegHeader(int width, int height, std::size_t bytes) {
  std::string s = {'\xFF', '\xD8', '\xFF', '\xC0', 0, 17, 8};
  // Height comes before width, each with its high byte first: 4000 is 0x0FA0 and is written as
  // 0x0F, 0xA0.
  for (int v : {height, width}) {
    s += static_cast<char>(v >> 8);
    s += static_cast<char>(v & 0xFF);
  }
  // The zeros bring the file to the size that the test expects to see reported.
  s.resize(bytes, '\0');
  return s;
}

TEST_F(CliTest, PicturesOneByOneAHostileOneReportedAndSkipped) {
  const kv::test::TempFolder folder("kv-cli-pictures");
  const std::filesystem::path& dir = folder.Dir();
  const auto make = [&](const char* name, const std::string& bytes) { return folder.Write(name, bytes); };
  const std::string camera = make("camera.JPG", JpegHeader(4000, 3000, 3456 * 1024));
  const std::string broken = make("broken.jpg", JpegHeader(4000, 3000, 12).substr(0, 9));
  const std::string text = make("notes.jpg", "not a picture at all");
  std::string bitmapBytes = "BM" + std::string(12, '\0');
  for (int v : {40, 640, -480}) {
    for (int i = 0; i < 4; ++i) bitmapBytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  // A name that is not UTF-8 is read all the same, and shown with a replacement character.
  const std::string bitmap = make("scan\xE9.bmp", bitmapBytes + std::string(2000, '\0'));

  const Outcome run =
      RunCli({"pqr", camera, broken, (dir / "gone.jpg").string(), text, bitmap, dir.string()},
             "de_DE.UTF-8");
  EXPECT_EQ(run.status, 1);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 15u) << run.out;
  EXPECT_EQ(lines[1].rfind("Date           20", 0), 0u) << lines[1];
  EXPECT_EQ(lines[9].rfind("Date           20", 0), 0u) << lines[9];
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "camera.JPG", lines[1], "Dimension      4000 x 3000",
                       "Size           12 MPix / 3456 KB", "Aspect ratio   4 : 3",
                       "Orientation    Landscape", "Preset         4:3", "", "scan\uFFFD.bmp",
                       lines[9], "Dimension      640 x 480", "Size           0,30 MPix / 2 KB",
                       "Aspect ratio   4 : 3", "Orientation    Landscape", "Preset         4:3"}));
  EXPECT_EQ(run.err, "kelvane-calc: " + broken +
                         ": not a picture this program reads, or a broken one\n"
                         "kelvane-calc: Cannot open " +
                         (dir / "gone.jpg").string() +
                         ": No such file or directory\n"
                         "kelvane-calc: " +
                         text +
                         ": not a picture this program reads, or a broken one\n"
                         "kelvane-calc: " +
                         dir.string() + " is a folder, not a picture file\n");

  const Outcome json = RunCli({"pqr", "--json", broken, bitmap}, "de_DE.UTF-8");
  EXPECT_EQ(json.status, 1);
  const Outcome read = kvcli_test::RunPython(
      "import json, sys\nd = json.load(sys.stdin)\n"
      "print(repr([(p['width'], p['height'], p['bytes']) for p in d]))",
      json.out);
  EXPECT_EQ(read.out, "[(640, 480, 2026)]\n") << read.err << json.out;
}

// A pipe, a device or a link to one is named for what it is, as the window
// names it, and never read: a pipe without a writer would hang the program.
TEST_F(CliTest, PqrSaysWhatAFileThatIsNoRegularFileIs) {
  const kv::test::TempFolder folder("kv-cli-pqr-special");
  const std::filesystem::path& dir = folder.Dir();
  const std::string fifo = (dir / "pipe.jpg").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = (dir / "link.jpg").string();
  std::filesystem::create_symlink(fifo, link);
  const std::string picture = (dir / "picture.jpg").string();
  kv::samples::WriteFile(picture, kv::samples::TinyJpeg());

  const struct {
    std::string name;
    std::string message;
  } cases[] = {{fifo, fifo + " is a pipe, not a picture file"},
               {"/dev/null", "/dev/null is a device, not a picture file"},
               {link, link + " is a pipe, not a picture file"}};
  for (const auto& c : cases) {
    const Outcome run = RunCli({"pqr", c.name, picture});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, "kelvane-calc: " + c.message + "\n") << c.name;
    // The files after it are read all the same.
    EXPECT_EQ(Lines(run.out).at(0), "picture.jpg") << c.name;
  }
}

// Sent into one pipe (2>&1), the pictures that were read come before the
// messages about those that were not, whichever way the lines are written.
TEST_F(CliTest, PicturesComeBeforeTheMessagesInOneStream) {
  const std::string picture = std::string(KV_PICTURES_DIR) + "/Canon.jpg";
  const std::string gone = testing::TempDir() + "/kv-cli-gone.jpg";
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--json"}}) {
    std::string command = "['" KELVANE_CALC "', 'pqr'";
    for (const std::string& a : options) command += ", '" + a + "'";
    command += ", '" + picture + "', '" + gone + "']";
    const Outcome run = kvcli_test::RunPython(
        "import subprocess, sys\n"
        "r = subprocess.run(" + command + ", stdout=subprocess.PIPE, stderr=subprocess.STDOUT)\n"
        "sys.stdout.write(r.stdout.decode())\n",
        "");
    SCOPED_TRACE(options.empty() ? "text" : "json");
    const std::string message = "kelvane-calc: Cannot open " + gone + ": No such file or directory\n";
    ASSERT_GT(run.out.size(), message.size()) << run.err;
    EXPECT_EQ(run.out.substr(run.out.size() - message.size()), message) << run.out;
  }
}

// Many small pictures, the last one named but not yet there: the test makes
// it only once the first picture's line has come, which a program that
// printed nothing before reading every file could never see.
class StreamTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    dir_ = std::filesystem::path(testing::TempDir()) /
           (std::string("kv-cli-stream-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    picture_ = (dir_ / "picture.jpg").string();
    kv::samples::WriteFile(picture_, kv::samples::JpegBytes(kv::samples::CameraLikeJpeg()));
    for (int i = 0; i < kFiles - 1; ++i) {
      const std::string name = (dir_ / ("p" + std::to_string(10000 + i) + ".jpg")).string();
      std::filesystem::create_hard_link(picture_, name);
    }
    last_ = (dir_ / "last.jpg").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Python that starts the program on the files with the options and reads
  // its first line into `first`, leaving the program to run.
  std::string Start(const std::string& options, const std::string& preexec = "None") const {
    return "import os, shutil, signal, subprocess, sys\n"
           "files = [os.path.join('" +
           dir_.string() + "', 'p%d.jpg' % (10000 + i)) for i in range(" + std::to_string(kFiles - 1) + ")] + ['" +
           last_ +
           "']\n"
           "p = subprocess.Popen(['" KELVANE_CALC "', 'pqr', " +
           options + "] + files, stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=" + preexec +
           ")\n"
           "first = p.stdout.readline()\n";
  }

  static constexpr int kFiles = 2000;
  std::filesystem::path dir_;
  std::string picture_, last_;
};

TEST_F(StreamTest, EachPictureIsPrintedAsSoonAsItIsRead) {
  const struct {
    std::string options;
    std::string check;  // Python printing what the test expects
  } cases[] = {
      {"", "print(out.count(b'\\nDimension      '), out.startswith(b'picture.jpg\\n') == False)"},
      {"'--json', ", "d = json.loads(out)\nprint(len(d), d[-1]['file'].endswith('last.jpg'))"},
      {"'--json', '--all', ", "d = json.loads(out)\nprint(len(d), all(len(p['pages']['IPTC']) == 6 for p in d))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const Outcome run = kvcli_test::RunPython(Start(c.options) + "shutil.copy('" + picture_ + "', '" + last_ +
                                                  "')\n"
                                                  "rest = p.stdout.read()\n"
                                                  "err = p.stderr.read()\n"
                                                  "p.wait()\n"
                                                  "out = first + rest\n"
                                                  "import json\n" +
                                                  c.check +
                                                  "\n"
                                                  "print(p.returncode, err.decode())\n",
                                              "");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], std::to_string(kFiles) + " True");
    EXPECT_EQ(lines[1], "0 ");  // the last file was there when its turn came
    std::filesystem::remove(last_);
  }
}

// A reader that goes after the first line (head -n 1) ends the run there,
// quietly: killed by the closed pipe as any filter is, or where that signal
// is ignored, with status 1 and no message, without reading on to the last
// file, which never comes and would be reported.
TEST_F(StreamTest, AClosedOutputEndsTheRunQuietlyWithoutReadingOn) {
  const struct {
    std::string options;
    std::string preexec;
    int status;
  } cases[] = {
      {"", "None", -13},
      {"'--json', ", "None", -13},
      {"", "lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)", 1},
      {"'--json', '--all', ", "lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options + c.preexec);
    const Outcome run = kvcli_test::RunPython(Start(c.options, c.preexec) +
                                                  "p.stdout.close()\n"
                                                  "err = p.stderr.read()\n"
                                                  "print(p.wait(), repr(err.decode()), len(first) > 0)\n",
                                              "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::to_string(c.status) + " '' True\n");
  }
}

// The window shows the first 2,000 lines of a page; the command line lists them all.
TEST_F(CliTest, AllListsEveryLineOfALongPage) {
  kv::samples::Jpeg jpeg = kv::samples::CameraLikeJpeg();
  jpeg.iptc.clear();
  for (int i = 0; i < 2500; ++i) jpeg.iptc.push_back({2, 25, "word " + std::to_string(10000 + i)});
  const std::string picture = Picture("kv-cli-keywords.jpg", kv::samples::JpegBytes(jpeg));
  const Outcome all = RunCli({"pqr", "--all", picture});
  EXPECT_EQ(all.status, 0) << all.err;
  std::size_t keywords = 0;
  for (const std::string& line : Lines(all.out)) keywords += line.rfind("  Keywords = word ", 0) == 0;
  EXPECT_EQ(keywords, 2500u);
  EXPECT_EQ(all.out.find("more entries"), std::string::npos);
}

// Every file of the other formats is read, with its full picture's size: a
// raw file's from its metadata, the others' from their headers.
TEST_F(CliTest, ReadsEveryFormatWithItsFullSize) {
  const std::string formats = std::string(KV_PICTURES_DIR) + "/formats/";
  const std::pair<const char*, const char*> files[] = {
      {"CanonRaw.cr2", "3456 x 2304"}, {"CanonRaw.cr3", "6000 x 4000"}, {"CanonRaw.crw", "3072 x 2048"},
      {"DNG.dng", "3516 x 2328"},      {"ExifTool.tif", "160 x 120"},   {"FujiFilm.raf", "1440 x 960"},
      {"Minolta.mrw", "3264 x 2448"},  {"Nikon.nef", "3040 x 2014"},    {"PNG.png", "16 x 16"},
      {"Panasonic.rw2", "3648 x 2736"}, {"QuickTime.heic", "1596 x 1064"}, {"RIFF.webp", "1 x 1"},
  };
  std::vector<std::string> arguments{"pqr"};
  for (const auto& [file, size] : files) arguments.push_back(formats + file);
  const Outcome run = RunCli(arguments, "en_US.UTF-8");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const auto& [file, size] : files) {
    const std::size_t at = run.out.find(std::string(file) + "\n");
    ASSERT_NE(at, std::string::npos) << file;
    EXPECT_NE(run.out.find(std::string("Dimension      ") + size + "\n", at), std::string::npos) << file;
  }
  // The summary of a phone's or camera's file, and XMP on its own page; a
  // raw file whose EXIF states no size shows the size it states elsewhere.
  EXPECT_NE(run.out.find("  Model          DMC-LX3\n"), std::string::npos);
  EXPECT_NE(run.out.find("\n  Dimension      3648 x 2736\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("  Dimension       x \n"), std::string::npos) << run.out;
  const Outcome all = RunCli({"pqr", "--all", formats + "PNG.png"});
  EXPECT_NE(all.out.find("\nXMP\n  Creator = Phil Harvey\n"), std::string::npos) << all.out;
}

// A HEIF's size is its primary picture's as shown: a grid over larger tiles,
// beside a thumbnail, and turned a quarter.
TEST_F(CliTest, HeifSizeIsThatOfThePrimaryPictureAsShown) {
  const std::string picture = Picture("kv-cli-turned.heic", kv::samples::HeifBytes(kv::samples::GridHeif(400, 300, 1)));
  const Outcome run = RunCli({"pqr", picture}, "en_US.UTF-8");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_GE(lines.size(), 7u) << run.out;
  EXPECT_EQ(lines[2], "Dimension      300 x 400");
  EXPECT_EQ(lines[4], "Aspect ratio   4 : 3");
  EXPECT_EQ(lines[5], "Orientation    Portrait");
}

// A user comment in UCS-2 with an unpaired surrogate reads as text.
TEST_F(CliTest, AUnicodeUserCommentWithAnUnpairedSurrogateReadsAsText) {
  kv::samples::Jpeg jpeg;
  jpeg.exif = kv::samples::Exif{};
  jpeg.exif->photo.push_back(
      kv::samples::Undefined(0x9286, {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0, 0, 'H', 0, 'i', 0xD8, 0x3D, 0, '!'}));
  const std::string picture = Picture("kv-cli-comment.jpg", kv::samples::JpegBytes(jpeg));
  const Outcome all = RunCli({"pqr", "--all", picture});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_NE(all.out.find("\n  User Comment = charset=Unicode Hi\uFFFD!\n"), std::string::npos) << all.out;
}

// A camera's picture made to measure: the summary, and with --all the pages.
TEST_F(CliTest, CameraPictureSummaryAndPages) {
  const std::string picture = Picture("kv-cli-camera.jpg", kv::samples::JpegBytes(kv::samples::CameraLikeJpeg()));
  const Outcome run = RunCli({"pqr", picture}, "en_US.UTF-8");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 21u) << run.out;
  EXPECT_EQ(lines[7], "EXIF summary");
  EXPECT_EQ(lines[8], "  Make           Canon");
  EXPECT_EQ(lines[11], "  Dimension      6000 x 4000");
  EXPECT_EQ(lines[14], "  Exp. Time      1/60 s");
  EXPECT_EQ(lines[18], "  Focal Length   50.0 mm (50 mm in 35 mm)");
  EXPECT_EQ(lines[20], "  White Balance  Auto");

  const Outcome all = RunCli({"pqr", "--all", picture});
  for (const char* expected :
       {"\nEXIF\n  Date and Time (original) = 2024:05:17 14:03:21\n", "\nMaker\n",
        "\nIPTC\n  By-line = A. Photographer\n", "  Keywords = boats\n  Keywords = harbour\n",
        "  Thumbnail Length = 304\n  Thumbnail Start = 540\n",
        "\nComment\n  Sample picture made by the metadata tests\n"})
    EXPECT_NE(all.out.find(expected), std::string::npos) << expected << "\n" << all.out;

  const Outcome json = RunCli({"pqr", "--all", "--json", picture});
  const Outcome read = kvcli_test::RunPython(
      "import json, sys\nd = json.load(sys.stdin)[0]\n"
      "print(repr((d['summary']['Model'], d['ratio'], d['preset'], len(d['pages']['IPTC']), "
      "d['pages']['Comment'][0])))",
      json.out);
  EXPECT_EQ(read.out,
            "('Canon EOS 5D Mark IV', ['4', '3'], '4:3', 6, "
            "{'name': '', 'value': 'Sample picture made by the metadata tests'})\n")
      << read.err << json.out;
}

// 200,000 empty comment segments (800 KB) before the frame and the
// metadata: a legal file, read whole.
TEST_F(CliTest, ManyCommentSegmentsBeforeTheFrame) {
  kv::samples::Jpeg meta = kv::samples::CameraLikeJpeg();
  meta.xmp = kv::samples::XmpPacket();
  meta.width = 150;
  meta.height = 91;
  const std::string picture = Picture("kv-cli-segments.jpg", kv::samples::ManyCommentSegmentsBytes(200'000, meta));
  const Outcome all = RunCli({"pqr", "--all", picture});
  EXPECT_EQ(all.status, 0) << all.err;
  for (const char* expected : {"\nDimension      150 x 91\n", "\n  Model          Canon EOS 5D Mark IV\n",
                               "\nIPTC\n  By-line = A. Photographer\n",
                               "\nXMP\n  Creator = A. Photographer\n  Rating = 4\n"})
    EXPECT_NE(all.out.find(expected), std::string::npos) << expected << "\n" << all.out;
}

// A raw file cut by another process while the program reads it: its
// metadata or a message, never the end of the program by a signal.
TEST_F(CliTest, ARawFileCutWhileItIsReadGivesItsMetadataOrAMessage) {
  const std::string picture = folder_.Path("kv-cli-cut.dng");
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    kv::samples::WriteSparseRaw(picture, std::uint64_t(64) << 20);
    std::thread cutter([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(5 * round));
      EXPECT_EQ(::truncate(picture.c_str(), round % 2 ? 4096 : 0), 0);
    });
    const Outcome read = RunCli({"pqr", "--all", picture});
    cutter.join();
    ASSERT_TRUE(read.status == 0 || read.status == 1) << read.status << " " << read.err;
    if (read.status == 1) {
      EXPECT_NE(read.err.find("kv-cli-cut.dng"), std::string::npos) << read.err;
    }
  }
}

// Installed, the program finds its picture library in lib/kelvane/calc under its prefix.
TEST_F(CliTest, InstalledProgramFindsItsPrivateLibraries) {
  namespace fs = std::filesystem;
  const kv::test::TempFolder folder("kv-cli-prefix");
  const fs::path& prefix = folder.Dir();
  const fs::path libraries = prefix / "lib" / "kelvane" / "calc";
  fs::create_directories(prefix / "bin");
  fs::create_directories(libraries);
  const fs::path built = KELVANE_CALC;
  fs::copy_file(built, prefix / "bin" / "kelvane-calc", fs::copy_options::overwrite_existing);
  for (const char* library : {"kelvane-calc-pictures.so", "kelvane-calc-parser.so"})
    fs::copy_file(built.parent_path() / library, libraries / library, fs::copy_options::overwrite_existing);
  const std::string program = (prefix / "bin" / "kelvane-calc").string();
  const std::string picture = (prefix / "camera.jpg").string();
  kv::samples::WriteFile(picture, kv::samples::JpegBytes(kv::samples::CameraLikeJpeg()));
  const Outcome run = kvcli_test::RunProgram(program, {"pqr", picture});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("  Make           Canon\n"), std::string::npos) << run.out;
  const Outcome help = kvcli_test::RunProgram(program, {"--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_NE(help.out.find("The six Kelvane calculators"), std::string::npos) << help.out;

  // Without the picture library the program says what is missing.
  fs::remove(libraries / "kelvane-calc-pictures.so");
  const Outcome noPictures = kvcli_test::RunProgram(program, {"pqr", picture});
  EXPECT_EQ(noPictures.status, 1);
  EXPECT_EQ(noPictures.err.rfind("kelvane-calc: Cannot load the picture reader: ", 0), 0u) << noPictures.err;

  // Without the parser every valid line still runs, a calculation error
  // included; help, the version and a usage error say what is missing.
  fs::remove(libraries / "kelvane-calc-parser.so");
  const std::pair<std::vector<std::string>, std::string> valid[] = {
      {{"bbc", "1", "byte"}, "Bit"},
      {{"bbc", "--general", "-1", "KB", "--json"}, "\"rows\""},
      {{"brc", "--lock=size", "--video", "4.5", "--audio-format", "pcm"}, "File size"},
      {{"cia", "1", "Miles", "--to", "Kilometers"}, "1.61"},
      {{"cpg", "--chapters=2", "--format", "matroska"}, "<?xml"},
      {{"tbo", "between", "2026-12-15T10:00", "2026-12-15T11:30"}, "5,400.00 seconds"},
      {{"tbo", "add", "2026-12-15", "-1", "days", "--json"}, "2026-12-14T00:00:00"},
  };
  for (const auto& [args, shown] : valid) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    const Outcome run = kvcli_test::RunProgram(program, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(shown), std::string::npos) << run.out;
  }
  const Outcome failed = kvcli_test::RunProgram(program, {"tbo", "add", "9999-12-31", "1", "days"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "kelvane-calc: Failed to set calendar date or time\n");
  const Outcome noParser = kvcli_test::RunProgram(program, {"--help"});
  EXPECT_EQ(noParser.status, 1);
  EXPECT_EQ(noParser.err.rfind("kelvane-calc: Cannot load the argument parser: ", 0), 0u) << noParser.err;
}

TEST_F(CliTest, BitrateBandsAsThePanelShowsThem) {
  EXPECT_EQ(RunCli({"brc"}, "en_US.UTF-8").out,
            "Video bitrate  4.5000 Mbps\n"
            "Length         01:00:00\n"
            "               3600 seconds.\n"
            "               90000 frames.\n"
            "File size      4,096 MB\n");
  // 4.5 Mbps of video and 384 Kbps of audio for an hour: 2193.75 MB, cut.
  const Outcome size =
      RunCli({"brc", "--lock", "size", "--video", "4.5", "--length", "1:00:00"}, "C");
  EXPECT_EQ(Lines(size.out).back(), "File size      2,193 MB");
  // An hour of 9 PCM streams overfills the 5120 MB the size ends at: the lock
  // shows what a start from the values it leaves shows, no video beside them
  // and the 3034 s that 5120 MB hold, which make 5119.9 MB, cut.
  const Outcome overfull =
      RunCli({"brc", "--lock", "size", "--audio-streams", "9", "--audio-format", "pcm"}, "C");
  EXPECT_EQ(Lines(overfull.out), (std::vector<std::string>{"Video bitrate  0.0000 Mbps", "Length         00:50:34",
                                                           "               3034 seconds.",
                                                           "               75850 frames.", "File size      5,119 MB"}));
  // The video bitrate that fills 700 MB in 90 minutes, in a length range of 3 hours.
  const Outcome video = RunCli({"brc", "--lock", "video", "--size", "700", "--length", "5400",
                                "--length-max", "3", "--fps", "24", "--audio-streams", "0"});
  EXPECT_EQ(video.status, 0) << video.err;
  EXPECT_EQ(Lines(video.out),
            (std::vector<std::string>{"Video bitrate  1.0370 Mbps", "Length         01:30:00",
                                      "               5400 seconds.",
                                      "               129600 frames.", "File size      700 MB"}));
  // A length beyond the range stops at its end, as the slider does.
  EXPECT_EQ(Lines(RunCli({"brc", "--length", "1"}).out)[2], "               1 second.");
  EXPECT_EQ(Lines(RunCli({"brc", "--length", "99999"}).out)[1], "Length         02:00:00");
}

TEST_F(CliTest, SummedFilesAreBytes) {
  const kv::test::TempFolder folder("kv-cli-files");
  const std::filesystem::path& dir = folder.Dir();
  std::ofstream(dir / "a") << std::string(2048, 'x');
  std::ofstream(dir / "b") << std::string(1024, 'x');
  const Outcome run =
      RunCli({"bbc", "--files", (dir / "a").string(), (dir / "b").string()}, "en_US.UTF-8");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(NumberOf(LineEndingIn(run.out, "Byte       B < ")), "3,072.00");
  EXPECT_EQ(NumberOf(LineEndingIn(run.out, "Kilobyte  KB   ")), "3.00");

  const Outcome missing = RunCli({"bbc", "--files", (dir / "a").string(), (dir / "gone").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err.rfind("kelvane-calc: Cannot open file \"" + (dir / "gone").string() + "\". ", 0), 0u)
      << missing.err;
}

TEST_F(CliTest, CalculationErrorsExitWithOneAndTheWindowsMessage) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"bbc", "9e4931", "EB"}, "Floating point overflow"},
      {{"tbo", "add", "9999-12-31", "1", "days"}, "Failed to set calendar date or time"},
      {{"tbo", "add", "9999-12-31", "1", "months"}, "Invalid argument to date encode"},
      {{"tbo", "between", "2026-02-30", "2026-03-01"}, "Invalid argument to date encode"},
      {{"cia", "1", "Meters", "--to", "Celsius"},
       "Incompatible conversion types [Meters, Celsius]"},
      {{"cia", "1e308", "Parsecs", "--to", "Micromicrons"}, "Floating point overflow"},
      {{"cia", "1", "Liters/Seconds", "--to", "Meters"},
       "Incompatible conversion types [Liters/Seconds, Meters]"},
      {{"cia", "1", "Meters/Seconds", "--to", "Liters/Seconds"},
       "Incompatible conversion types [Meters/Seconds, Liters/Seconds]"},
      {{"cia", "1e300", "Parsecs/MilliSeconds", "--to", "Micromicrons/Millennia"},
       "Floating point overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const Outcome run = RunCli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kelvane-calc: " + c.message + "\n");
  }
  // The converter's list shows the window's note and still fails.
  const Outcome list = RunCli({"cia", "1e308", "Parsecs"});
  EXPECT_EQ(list.status, 1);
  EXPECT_EQ(Lines(list.out).back(), "Cannot parse value");
}

TEST_F(CliTest, BadArgumentsExitWithTwoAndAUsageLine) {
  const struct {
    std::vector<std::string> args;
    std::string usage;
  } cases[] = {
      {{}, "Usage: kelvane-calc [OPTIONS] SUBCOMMAND"},
      {{"nosuch"}, "Usage: kelvane-calc [OPTIONS] SUBCOMMAND"},
      {{"bbc"}, "Usage: kelvane-calc bbc [OPTIONS] [VALUE] [UNIT]"},
      {{"bbc", "12x"}, "Usage: kelvane-calc bbc"},
      {{"bbc", "1", "kb"}, "Usage: kelvane-calc bbc"},
      {{"bbc", "1", "--files", "x"}, "Usage: kelvane-calc bbc"},
      // Lines of values only, which the parser still refuses.
      {{"bbc", ""}, "Usage: kelvane-calc bbc"},
      {{"bbc", "1", "KB", "2"}, "Usage: kelvane-calc bbc"},
      {{"pqr"}, "Usage: kelvane-calc pqr"},
      {{"cia", "1"}, "Usage: kelvane-calc cia"},
      {{"cia", "1", "Furlongs", "--to", "Smoots"}, "Usage: kelvane-calc cia"},
      {{"cia", "1", "Celsius/Hours"}, "Usage: kelvane-calc cia"},
      {{"cia", "1", "Meters/Meters"}, "Usage: kelvane-calc cia"},
      {{"cia", "1", "Meters/"}, "Usage: kelvane-calc cia"},
      {{"cia", "1", "Meters/Hours/Hours"}, "Usage: kelvane-calc cia"},
      {{"cia", "1", "Meters/Hours", "--to", "Smoots/Hours"}, "Usage: kelvane-calc cia"},
      {{"cpg", "--chapters", "98"}, "Usage: kelvane-calc cpg"},
      {{"cpg", "--decimals", "x"}, "Usage: kelvane-calc cpg"},
      {{"cpg", "--format", "pdf"}, "Usage: kelvane-calc cpg"},
      {{"brc", "--lock", "audio"}, "Usage: kelvane-calc brc"},
      {{"brc", "--lock", "size", "--size", "700"}, "Usage: kelvane-calc brc"},
      {{"brc", "--audio-bitrate", "100"}, "Usage: kelvane-calc brc"},
      {{"brc", "--length", "1:75:00"}, "Usage: kelvane-calc brc"},
      {{"tbo"}, "Usage: kelvane-calc tbo"},
      {{"tbo", "add", "2026-01-01", "1", "fortnights"}, "Usage: kelvane-calc tbo add"},
      {{"tbo", "add", "2026-01-01", "1e3", "days"}, "Usage: kelvane-calc tbo add"},
      {{"tbo", "add", "2026-01-01", "9223372036854775808", "seconds"},
       "Usage: kelvane-calc tbo add"},
      {{"tbo", "between", "15.12.2026", "2026-12-15"}, "Usage: kelvane-calc tbo between"},
      {{"tbo", "between", "2026-12-15T24:00", "2026-12-15"}, "Usage: kelvane-calc tbo between"},
      {{"tbo", "between", "+026-12-15", "2026-12-15"}, "Usage: kelvane-calc tbo between"},
      {{"tbo", "between", "2026-12-15T10:00:00.5", "2026-12-15"},
       "Usage: kelvane-calc tbo between"},
  };
  for (const auto& c : cases) {
    std::string call;
    for (const std::string& a : c.args) call += a + " ";
    SCOPED_TRACE(call);
    const Outcome run = RunCli(c.args, "en_US.UTF-8");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("\n" + c.usage), std::string::npos) << run.err;
  }
  // An argument the calculator refuses is named in the message's first line.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"bbc", "12x"}, "kelvane-calc: VALUE: not a number with the decimal separator \".\": 12x\n"},
      {{"bbc", "1", "kb"}, "kelvane-calc: UNIT: not a denomination: kb\n"},
      {{"cia", "1", "Celsius/Hours"},
       "kelvane-calc: UNIT: not a rate: Celsius/Hours (a Distance or Volume unit per a Time unit)\n"},
      {{"cia", "1", "Meters/Smoots"},
       "kelvane-calc: UNIT: not a unit: Smoots (kelvane-calc cia --help lists them)\n"},
  };
  for (const auto& [args, firstLine] : refused)
    EXPECT_EQ(RunCli(args, "en_US.UTF-8").err.rfind(firstLine, 0), 0u) << RunCli(args, "en_US.UTF-8").err;
  // The regional decimal separator is the only one taken, as in the window.
  EXPECT_EQ(RunCli({"bbc", "1.5"}, "de_DE.UTF-8").status, 2);
  EXPECT_EQ(RunCli({"bbc", "1,5"}, "de_DE.UTF-8").status, 0);
}

TEST_F(CliTest, HelpAndVersion) {
  const Outcome help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"bbc", "brc", "cia", "cpg", "pqr", "tbo"})
    EXPECT_NE(help.out.find(command), std::string::npos);
  const Outcome cia = RunCli({"cia", "--help"});
  EXPECT_EQ(cia.status, 0);
  EXPECT_NE(cia.out.find("Velocity: a Distance unit per a Time unit, such as Kilometers/Hours"),
            std::string::npos)
      << cia.out;
  const Outcome version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kelvane-calc (Kelvane) " KV_PROJECT_VERSION, 0), 0u) << version.out;
  EXPECT_NE(version.out.find("InternalName: kelvane-calc\n"), std::string::npos) << version.out;
}

// Python reads every subcommand's --json and hands back what the test checks.
TEST_F(CliTest, JsonIsReadBackByPython) {
  const struct {
    std::vector<std::string> args;
    std::string expression;  // evaluated on the document d
    std::string printed;
  } cases[] = {
      {{"bbc", "1536", "KB", "--json"},
       "[(r['denomination'], r['value'], r['chosen']) for r in d['rows'] if r['chosen'] or "
       "r['denomination'] == 'bit']",
       "[('bit', 12582912.0, False), ('kilobyte', 1536.0, True)]"},
      {{"cia", "1", "Miles", "--to", "Kilometers", "--json"},
       "(d['unit'], d['to'], d['result'])",
       "('Miles', 'Kilometers', 1.609344)"},
      {{"cia", "0", "Celsius", "--json"},
       "[r['value'] for r in d['rows']]",
       "[0.0, 273.15, 32.0, 491.67, 0.0]"},
      {{"cia", "1", "Miles/Hours", "--to", "Kilometers/Hours", "--json"},
       "(d['unit'], d['to'], d['result'])",
       "('Miles/Hours', 'Kilometers/Hours', 1.609344)"},
      {{"cia", "36", "Kilometers/Hours", "--json"},
       "(d['family'], len(d['rows']), d['rows'][0], [r['unit'] for r in d['rows'] if r['chosen']])",
       "('Velocity', 16, {'unit': 'Meters/Seconds', 'value': 10.0, 'chosen': False}, "
       "['Kilometers/Hours'])"},
      {{"brc", "--json"},
       "(d['videoMbps'], d['audioKbps'], d['lengthSeconds'], d['frames'], d['sizeMB'])",
       "(4.5, 384.0, 3600, 90000, 4096)"},
      {{"cpg", "--chapters", "2", "--decimals", "1", "--json"},
       "[(c['milliseconds'], c['time']) for c in d['chapters']]",
       "[(0, '00:00:00.0'), (4000, '00:00:04.0')]"},
      {{"tbo", "between", "2024-01-01", "2025-01-01", "--json"},
       "(d['seconds'], d['days'], d['years'])",
       "(31622400.0, 366.0, 1.002053388090349)"},
      {{"tbo", "add", "2001-01-31", "1", "months", "--json"},
       "d['dateTime']",
       "'2001-02-28T00:00:00'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // Thousands separators must not reach JSON, whatever the locale.
    const Outcome run = RunCli(c.args, "de_DE.UTF-8");
    ASSERT_EQ(run.status, 0) << run.err;
    const Outcome read = kvcli_test::RunPython(
        "import json, sys\nd = json.load(sys.stdin)\nprint(repr(" + c.expression + "))", run.out);
    EXPECT_EQ(read.status, 0) << read.err << run.out;
    EXPECT_EQ(read.out, c.printed + "\n");
  }
}

}  // namespace
