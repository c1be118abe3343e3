// SPDX-License-Identifier: GPL-3.0-or-later
// The exported chapter files as the real tools read them: each is muxed into
// a short silent file with mkvmerge or ffmpeg and the chapters are read back
// with mkvextract, start times compared to the millisecond.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "modules/cpg/core/ChapterFile.h"
#include "modules/cpg/core/ChapterFormats.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

bool HaveTool(const std::string& name) {
  // The shell's "command -v" exits with 0 when it finds the name; the redirection keeps its output
  // out of the test log.
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The command's standard output; the test fails on a non-zero exit.
std::string RunTool(const std::string& command) {
  std::string out;
  // The error stream is folded into the output, so the failure message below can show what the
  // tool complained about.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // pclose waits for the command to end and returns its status, which is 0 only after a normal
  // exit with code 0.
  EXPECT_EQ(::pclose(pipe), 0) << command << "\n" << out;
  return out;
}

// Keeps a path in one piece for the shell. It must not contain a single quote itself, which holds
// for the temporary folder and the fixed names used here.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// "CHAPTER01=00:00:04.005" lines of mkvextract's simple format, in milliseconds.
std::vector<std::int64_t> ChapterStarts(const fs::path& media) {
  const std::string text = RunTool("mkvextract " + Quoted(media) + " chapters --simple -");
  // The "=" has to follow the digits directly, so the CHAPTER01NAME lines do not match.
  static const std::regex line(R"(CHAPTER\d+=(\d+):(\d\d):(\d\d)\.(\d\d\d))");
  std::vector<std::int64_t> starts;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
       ++it) {
    const auto& m = *it;
    // Hours, minutes and seconds are folded into seconds before scaling: 00:00:04.005 gives 4 *
    // 1000 + 5 = 4005.
    starts.push_back(((std::stoll(m[1]) * 60 + std::stoll(m[2])) * 60 + std::stoll(m[3])) * 1000 +
                     std::stoll(m[4]));
  }
  return starts;
}

class ChapterToolsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"ffmpeg", "mkvmerge", "mkvextract"})
      if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps)";
    media_ = dir_ / "silence.wav";
    RunTool("ffmpeg -v error -nostdin -f lavfi -i anullsrc=r=8000:cl=mono -t 2 -c:a pcm_s16le " +
            Quoted(media_));
  }

  // Takes the route of a real save, from file name to format to bytes. Filter 0 is the default
  // format, so only the extension can have picked another one.
  fs::path Save(const kv::ChapterPoints& points, const char* extension) {
    const fs::path file = dir_ / ("chapters." + std::string(extension));
    const kv::ChapterFormat& format = kv::ChapterFormatFor(file.string(), 0);
    EXPECT_EQ(format.extension, extension);
    kv::WriteChapterFile(file.string(), format.bytes(points));
    return file;
  }

  const kv::test::TempFolder folder_{"kv-cpg-tools"};
  const fs::path dir_ = folder_.Dir();
  fs::path media_;
};

TEST_F(ChapterToolsTest, MuxersReadTheSameStartTimes) {
  struct Case {
    const char* name;
    int beginAt, interval, chapters, decimals;
  };
  // 4005 and 3001 make the milliseconds differ from chapter to chapter, up to 4005 + 95 * 3001 =
  // 289100, so a tool or writer that drops them is noticed.
  const Case cases[] = {
      {"the defaults", 4000, 3000, 10, 3},
      {"odd milliseconds with no decimals shown", 4005, 3001, 97, 0},
      {"the longest list", 30000, 30000, 97, 3},
      {"the zero point alone", 4000, 3000, 1, 3},
      {"interval 0", 4000, 0, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const kv::ChapterPoints points =
        kv::GenerateChapterPoints(c.beginAt, c.interval, c.chapters, c.decimals);
    const fs::path out = dir_ / "muxed.mkv";
    for (const char* extension : {"xml", "ogm.txt"}) {
      SCOPED_TRACE(extension);
      // Save runs while the command text is put together, so the chapter file exists before
      // mkvmerge starts.
      RunTool("mkvmerge -q -o " + Quoted(out) + " --chapters " + Quoted(Save(points, extension)) +
              " " + Quoted(media_));
      // Compares with the generated numbers and not with text, so the whole way through writer and
      // tool has to keep each millisecond.
      EXPECT_EQ(ChapterStarts(out), points.starts);
    }
    SCOPED_TRACE("ffmeta");
    // The sound comes from input 0, metadata and chapters from input 1, and the stream is copied
    // without encoding. The -y is needed because mkvmerge has already written the same output
    // path.
    RunTool("ffmpeg -v error -nostdin -y -i " + Quoted(media_) + " -i " +
            Quoted(Save(points, "ffmeta")) + " -map 0 -map_metadata 1 -map_chapters 1 -c copy " +
            Quoted(out));
    EXPECT_EQ(ChapterStarts(out), points.starts);
  }
}

}  // namespace
