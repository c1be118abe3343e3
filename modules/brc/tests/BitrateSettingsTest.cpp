// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "common/core/Error.h"
#include "common/core/IniFile.h"
#include "modules/brc/core/AudioChoice.h"
#include "modules/brc/core/BitrateSettings.h"
#include "modules/brc/tests/BitrateModelFixture.h"
#include "modules/brc/tests/RandomSections.h"
#include "tests/support/TempFolder.h"

namespace kv {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in kv, the namespace
// of BitrateSettings, and not in kv::test. It is used when a comparison of whole settings fails.
// The values come out in the order of the braced initializers below, so a printed line can be
// compared with a table row directly.
void PrintTo(const BitrateSettings& s, std::ostream* os) {
  *os << "{" << s.audioStreams << ", " << s.audioFormat << ", " << s.audioBitrate << ", "
      << s.videoBitrate << ", " << s.videoMax << ", " << s.length << ", " << s.fps << ", "
      << s.lengthMax << ", " << s.fileSize << ", " << s.fileSizeMax << ", " << s.lockButton << "}";
}
}  // namespace kv

namespace kv::test {
namespace {

class BitrateSettingsTest : public testing::Test {
 protected:
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // the file closed before a test reads it back. Earlier contents are replaced, so the cases of a
  // loop do not add up.
  void WriteFile(const std::string& text) { std::ofstream(path_) << text; }
  // Returns the raw text, so that the order and spelling of the keys can be checked without going
  // through IniFile. If the file cannot be opened, the result is an empty string.
  std::string FileText() const {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  const TempFolder folder_{"kv-brc-settings"};
  const std::string path_ = folder_.Path("kelvane.ini");
};

TEST_F(BitrateSettingsTest, WithoutAFileEveryValueIsTheFirstRunDefault) {
  const BitrateSettings s = ReadBitrateSettings(IniFile(path_));
  EXPECT_EQ(s.audioStreams, 1);
  EXPECT_EQ(s.audioFormat, 0);
  // This is an index into the list of MPEG rates, not a rate: entry 9 is 384 Kbps. The video
  // bitrate below counts in 1/10000 Mbps, so 45000 is 4.5 Mbps.
  EXPECT_EQ(s.audioBitrate, 9);
  EXPECT_EQ(s.videoBitrate, 45000);
  EXPECT_EQ(s.videoMax, 1);
  EXPECT_EQ(s.length, 3600);
  EXPECT_EQ(s.fps, 25);
  EXPECT_EQ(s.lengthMax, 7200);
  EXPECT_EQ(s.fileSize, 4096);
  EXPECT_EQ(s.fileSizeMax, 5120);
  EXPECT_EQ(s.lockButton, 0);
}

TEST_F(BitrateSettingsTest, TheSectionIsWrittenInItsOrderAndReadBack) {
  IniFile file(path_);
  const BitrateSettings written{2, 1, 3, 55000, 2, 5000, 30, 10800, 3000, 9216, 3};
  WriteBitrateSettings(file, written);
  file.Save();
  EXPECT_EQ(FileText(),
            "[BRC]\nAudioStreams=2\nAudioFormat=1\nAudioBitrate=3\nVideoBitrate=55000\nV-MAX=2\n"
            "Length=5000\nL-MAX=10800\nFPS=30\nFileSize=3000\nS-MAX=9216\nLockButton=3\n");
  const BitrateSettings read = ReadBitrateSettings(IniFile(path_));
  EXPECT_EQ(read.audioStreams, 2);
  EXPECT_EQ(read.audioBitrate, 3);
  EXPECT_EQ(read.videoBitrate, 55000);
  EXPECT_EQ(read.lengthMax, 10800);
  EXPECT_EQ(read.fileSizeMax, 9216);
  EXPECT_EQ(read.lockButton, 3);
}

// An unusable option is replaced by its default and not clamped to the nearest limit: S-MAX=9999
// is kept, but S-MAX=10000 reads as 5120.
TEST_F(BitrateSettingsTest, OptionsThatCannotMakeASoundRangeReadAsTheirDefaults) {
  struct Case {
    const char* line;
    int fps, lengthMax, fileSizeMax;
  };
  const Case cases[] = {
      {"FPS=0", 25, 7200, 5120},
      {"FPS=-25", 25, 7200, 5120},
      {"FPS=2147483647", 25, 7200, 5120},
      {"FPS=1000", 1000, 7200, 5120},
      {"L-MAX=0", 25, 7200, 5120},
      {"L-MAX=-3600", 25, 7200, 5120},
      {"L-MAX=86400", 25, 7200, 5120},
      {"L-MAX=0x7FFFFFFF", 25, 7200, 5120},
      {"L-MAX=36000", 25, 36000, 5120},
      {"S-MAX=0", 25, 7200, 5120},
      {"S-MAX=-1", 25, 7200, 5120},
      {"S-MAX=10000", 25, 7200, 5120},
      {"S-MAX=9999", 25, 7200, 9999},
      {"S-MAX=lots", 25, 7200, 5120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // One key per file: the other two options are absent and must read as their defaults, so each
    // row also shows that a bad value does not disturb its neighbours.
    WriteFile(std::string("[BRC]\n") + c.line + "\n");
    const BitrateSettings s = ReadBitrateSettings(IniFile(path_));
    EXPECT_EQ(s.fps, c.fps);
    EXPECT_EQ(s.lengthMax, c.lengthMax);
    EXPECT_EQ(s.fileSizeMax, c.fileSizeMax);
  }
}

// What the model and the panel make of them is theirs to decide: these come
// back as stored.
TEST_F(BitrateSettingsTest, IndexesPositionsVideoRangeAndLockAreReadAsStored) {
  // The lower-case section and first key show that names match without regard to case, and 0x10
  // that numbers may be hexadecimal, here 16.
  WriteFile("[brc]\naudiostreams=57\nAudioFormat=-1\nAudioBitrate=10\nVideoBitrate=-5\n"
            "V-MAX=0\nLength=99999999\nFileSize=0x10\nLockButton=7\n");
  const BitrateSettings s = ReadBitrateSettings(IniFile(path_));
  EXPECT_EQ(s.audioStreams, 57);
  EXPECT_EQ(s.audioFormat, -1);
  EXPECT_EQ(s.audioBitrate, 10);
  EXPECT_EQ(s.videoBitrate, -5);
  EXPECT_EQ(s.videoMax, 0);
  EXPECT_EQ(s.length, 99999999);
  EXPECT_EQ(s.fileSize, 16);
  EXPECT_EQ(s.lockButton, 7);
}

// What a panel holds after starting from `stored`, in the form it writes at
// exit: the lists' indexes as the panel selects them.
BitrateSettings StartAsThePanelDoes(const BitrateSettings& stored) {
  ModelRig rig;
  try {
    StartBitrateModel(rig.model, stored);
  } catch (const Error&) {
    // The panel reports it and goes on with the values where it stopped.
  }
  const auto index = [](int i, int count) { return i >= 0 && i < count ? i : -1; };
  return BitrateSettingsOf(rig.model, index(stored.audioStreams, 10), index(stored.audioFormat, 2),
                           index(stored.audioBitrate, 10));
}

// Start, write, start again: the second start shows what the first showed.
void ExpectAtRest(const BitrateSettings& stored) {
  const BitrateSettings first = StartAsThePanelDoes(stored);
  EXPECT_EQ(StartAsThePanelDoes(first), first);
  EXPECT_EQ(StartedBitrateSettings(stored), first);
}

// Started settings are what is written at exit when the panel was never made:
// what the panel would hold after starting from the stored ones, and what
// every later start shows again.
TEST(BitrateRestart, TheFirstStartShowsWhatEveryLaterStartShows) {
  struct Case {
    const char* what;
    BitrateSettings stored;
    BitrateSettings started;
  };
  const Case cases[] = {
      {"first run", {}, {}},
      {"hostile values",
       {57, -1, 10, -5, 0, 99999999, 25, 7200, 16, 5120, 7},
       {-1, -1, -1, 100, 0, 7200, 25, 7200, 16, 5120, 7}},
      {"size computed",
       {1, 0, 9, 45000, 1, 3600, 25, 7200, 4096, 5120, 3},
       {1, 0, 9, 45000, 1, 3600, 25, 7200, 2193, 5120, 3}},
      {"video computed",
       {1, 0, 9, 45000, 1, 3600, 25, 7200, 4096, 5120, 1},
       {1, 0, 9, 87272, 1, 3600, 25, 7200, 4096, 5120, 1}},
      // Held to the range its option gives, not to the one at creation.
      {"video beyond the range at creation",
       {1, 0, 9, 95000, 1, 3600, 25, 7200, 4096, 5120, 0},
       {1, 0, 9, 95000, 1, 3600, 25, 7200, 4096, 5120, 0}},
      {"video beyond the range at creation, an option that sets no range",
       {1, 0, 9, 95000, 0, 3600, 25, 7200, 4096, 5120, 0},
       {1, 0, 9, 90000, 0, 3600, 25, 7200, 4096, 5120, 0}},
      {"PCM caps the video",
       {1, 1, 9, 90000, 1, 3600, 25, 7200, 4096, 5120, 0},
       {1, 1, 9, 89500, 1, 3600, 25, 7200, 4096, 5120, 0}},
      // An hour of 9 PCM streams needs more than 4096 MB even at the lowest
      // video bitrate: the length comes back to what 4096 MB last at 1.5 Mbps.
      {"9 PCM streams, narrow video range, size locked at its maximum",
       {9, 1, 9, 45000, 2, 3600, 25, 7200, 6092, 4096, 3},
       {9, 1, 9, 15000, 2, 2185, 25, 7200, 4096, 4096, 3}},
      // The video that the maximum size allows, truncated, no longer fills it.
      {"computed size above its maximum, the video computed back from it",
       {1, 0, 9, 45000, 1, 3600, 25, 7200, 1024, 1024, 3},
       {1, 0, 9, 19005, 1, 3600, 25, 7200, 1023, 1024, 3}},
      {"video computed below 0, the length computed back from the size",
       {1, 0, 9, 45000, 1, 3600, 25, 7200, 100, 5120, 1},
       {1, 0, 9, 0, 1, 2133, 25, 7200, 100, 5120, 1}},
      {"video computed above its maximum, the length computed back",
       {1, 0, 9, 45000, 1, 60, 25, 7200, 9216, 9216, 1},
       {1, 0, 9, 99999, 1, 7106, 25, 7200, 9216, 9216, 1}},
      // With the video stuck at 1.5 Mbps, the length computed back from the
      // size rounds down and the size computed from that truncates: each start
      // took 5 s and 1 MB off, until one rounded up.
      {"video computed below its minimum, a long walk to rest",
       {1, 0, 2, 45000, 2, 7200, 25, 7200, 256, 9216, 1},
       {1, 0, 2, 15000, 2, 1183, 25, 7200, 238, 9216, 1}},
      {"muted, length locked and stuck at its maximum, the video computed back",
       {0, 0, 9, 10, 1, 7200, 25, 7200, 9999, 5120, 2},
       {0, 0, 9, 56888, 1, 7200, 25, 7200, 5120, 5120, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StartedBitrateSettings(c.stored), c.started);
    EXPECT_EQ(StartAsThePanelDoes(c.stored), c.started);
    ExpectAtRest(c.stored);
  }
}

// What a start from `stored` shows, worked out in integers from the positions
// and the audio: the locked quantity from the other two, truncated or rounded
// half to even as its lock says; bitrates in 1/10000 bit per second, so that
// nothing here shares the model's floating point. Only for sections whose
// computed quantity lands strictly inside its range, where no correction runs.
struct Positions {
  int video, length, size;
  bool operator==(const Positions&) const = default;
  friend void PrintTo(const Positions& p, std::ostream* os) {
    *os << "video " << p.video << ", length " << p.length << ", size " << p.size;
  }
};
Positions ComputedFromTheShownPositions(const BitrateSettings& stored, std::int64_t audioBitsPerSecond) {
  constexpr std::int64_t kMegaBits = 1 << 20;
  constexpr std::int64_t kVideoUnits = 10000;  // the video position's steps per Mbps
  const std::int64_t audio = audioBitsPerSecond * kVideoUnits;
  const std::int64_t video = stored.videoBitrate * kMegaBits;
  const std::int64_t sizeBits = stored.fileSize * 8 * kMegaBits;
  const std::int64_t length = stored.length;
  Positions shown{stored.videoBitrate, stored.length, stored.fileSize};
  switch (stored.lockButton) {
    case BitrateModel::kLockVideo:
      shown.video = static_cast<int>((sizeBits * kVideoUnits - audio * length) / (length * kMegaBits));
      break;
    case BitrateModel::kLockLength: {
      const std::int64_t dividend = sizeBits * kVideoUnits, divisor = audio + video;
      const std::int64_t whole = dividend / divisor, twiceRest = 2 * (dividend % divisor);
      shown.length = static_cast<int>(whole + (twiceRest > divisor || (twiceRest == divisor && whole % 2)));
      break;
    }
    case BitrateModel::kLockFileSize:
      shown.size = static_cast<int>(length * (audio + video) / (8 * kMegaBits * kVideoUnits));
      break;
  }
  return shown;
}

// A new model has the video at 1.5000 Mbps, the length at 1 s and the size at
// 1000 MB; a position read at that value moves nothing and runs no reaction,
// yet what a start computes must come from it all the same, as from any other
// value shown. Each section is started muted and with one 384 Kbps stream.
TEST(BitrateStart, APositionReadAtItsValueAtCreationIsTheValueInForce) {
  struct Case {
    const char* what;
    BitrateSettings stored;
    // Where a correction computes the moved quantity back, the section whose
    // lock computes that quantity from the bound.
    std::optional<BitrateSettings> computedAs = std::nullopt;
  };
  const Case cases[] = {
      {"unlocked, all three as created", {.videoBitrate = 15000, .length = 1, .fileSize = 1000}},
      {"video computed from the size as created",
       {.videoBitrate = 45000, .length = 3600, .fileSize = 1000, .lockButton = 1}},
      {"video computed from the length as created", {.length = 1, .fileSize = 1, .lockButton = 1}},
      {"length computed from the video as created", {.videoBitrate = 15000, .fileSize = 1024, .lockButton = 2}},
      {"length computed from the size as created", {.videoBitrate = 45000, .fileSize = 1000, .lockButton = 2}},
      {"length computed from the video and the size as created",
       {.videoBitrate = 15000, .fileSize = 1000, .lockButton = 2}},
      // The hour's maximum stops the computed length, and the video is
      // computed back from it and the size.
      {"length computed past its maximum from the size as created",
       {.videoBitrate = 15000, .lengthMax = 3600, .fileSize = 1000, .lockButton = 2},
       BitrateSettings{.length = 3600, .fileSize = 1000, .lockButton = 1}},
      {"size computed from the video as created", {.videoBitrate = 15000, .length = 3600, .lockButton = 3}},
      {"size computed from the video as created, the size read as created too",
       {.videoBitrate = 15000, .length = 3600, .fileSize = 1000, .lockButton = 3}},
  };
  for (const Case& c : cases) {
    for (const int streams : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (streams ? ", one stream" : ", muted"));
      BitrateSettings stored = c.stored;
      stored.audioStreams = streams;
      ModelRig rig;
      EXPECT_NO_THROW(rig.StartUp(stored));
      EXPECT_EQ((Positions{rig.Video(), rig.Length(), rig.Size()}),
                ComputedFromTheShownPositions(c.computedAs.value_or(stored), streams * 384 * 1024));
    }
  }
}

// PCM caps the video at 8.9500 Mbps, and a video read above that moves as
// the audio is acted on, before the audio bitrate is set: its reaction must
// compute with the audio chosen all the same, not with the one bit per second
// of a new model. Muted, nothing caps the video, and the 9.9999 Mbps stored
// stays in force within the range its option gives. Each section is PCM with
// its video stored above the cap.
TEST(BitrateStart, AVideoCappedForPcmComputesWithTheAudioChosen) {
  struct Case {
    const char* what;
    BitrateSettings stored;
    // Where a correction computes the video back, the section whose lock
    // computes it from the bound.
    std::optional<BitrateSettings> computedAs = std::nullopt;
  };
  constexpr BitrateSettings kPcm{.audioFormat = 1, .videoBitrate = 99999, .videoMax = 1};
  const auto pcm = [&](int streams, int length, int fileSize, int lock) {
    BitrateSettings s = kPcm;
    s.audioStreams = streams;
    s.length = length;
    s.fileSize = fileSize;
    s.lockButton = lock;
    return s;
  };
  const Case cases[] = {
      {"unlocked, muted", pcm(0, 3600, 4096, 0)},
      {"unlocked, nine streams", pcm(9, 3600, 4096, 0)},
      {"video computed, muted", pcm(0, 3600, 4096, 1)},
      {"video computed, one stream", pcm(1, 3600, 4096, 1)},
      {"length computed, muted", pcm(0, 3600, 4096, 2)},
      {"length computed, nine streams", pcm(9, 3600, 4096, 2)},
      {"size computed for a minute, nine streams", pcm(9, 60, 1000, 3)},
      // A second at the capped video and nine streams is 2.8 MB; at the video
      // alone it would be the minimum of 1 MB, and the video computed back
      // from that 7.9999 Mbps.
      {"size computed for a second, nine streams", {9, 1, 8, 90005, 1, 1, 24, 3600, 1000, 2048, 3}},
      {"size computed for a second, five streams", pcm(5, 1, 116, 3)},
      // Here the size does land on its minimum, and the video that a second
      // of 1 MB leaves beside one stream is 6.5000 Mbps.
      {"size computed for a second at its minimum, one stream", pcm(1, 1, 1000, 3),
       BitrateSettings{.audioStreams = 1, .audioFormat = 1, .length = 1, .fileSize = 1, .lockButton = 1}},
      {"size computed for a second at its minimum, muted", pcm(0, 1, 1000, 3),
       BitrateSettings{.audioStreams = 0, .audioFormat = 1, .length = 1, .fileSize = 1, .lockButton = 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int streams = c.stored.audioStreams;
    BitrateSettings shownAs = c.computedAs.value_or(c.stored);
    if (!c.computedAs) shownAs.videoBitrate = streams ? 89500 : kPcm.videoBitrate;
    ModelRig rig;
    EXPECT_NO_THROW(rig.StartUp(c.stored));
    EXPECT_EQ((Positions{rig.Video(), rig.Length(), rig.Size()}),
              ComputedFromTheShownPositions(shownAs, streams * 1536 * 1024));
  }
}

TEST(BitrateRestart, RandomSectionsComeBackAsTheyWereShown) {
  RandomSections sections(20261216);
  for (int run = 0; run < 3000; ++run) {
    const BitrateSettings stored = sections.Next();
    SCOPED_TRACE(testing::PrintToString(stored));
    ExpectAtRest(stored);
    if (HasFailure()) break;
  }
}

// Both lists are probed on each side of their ends: -1 and the first index past the last entry, 2
// for the formats and 10 for the rates. Neither is an error; they give None and a rate of 0.
TEST(BitrateAudioLists, AnIndexOutsideAListStandsForNothing) {
  EXPECT_EQ(AudioFormatAt(0), AudioFormat::MPEG);
  EXPECT_EQ(AudioFormatAt(1), AudioFormat::PCM);
  EXPECT_EQ(AudioFormatAt(-1), AudioFormat::None);
  EXPECT_EQ(AudioFormatAt(2), AudioFormat::None);
  EXPECT_EQ(MpegAudioRateAt(0), 64);
  EXPECT_EQ(MpegAudioRateAt(9), 384);
  EXPECT_EQ(MpegAudioRateAt(10), 0);
  EXPECT_EQ(MpegAudioRateAt(-1), 0);
}

}  // namespace
}  // namespace kv::test
