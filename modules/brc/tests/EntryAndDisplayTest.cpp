// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "modules/brc/tests/BitrateModelFixture.h"

namespace kv::test {
namespace {

using Lock = BitrateModel;
using Entry = BitrateModel::VideoTextEntry;

TEST(BitrateDisplay, TheLengthShowsTimeOfDaySecondsAndFrames) {
  struct Case {
    int length;
    int timeOfDay;
    const char* seconds;
    const char* word;
    const char* frames;
  };
  // Frames are the seconds times the default 25 fps: 6722 * 25 = 168050. The word carries its own
  // leading space and full stop, and is singular for a length of 1.
  const Case cases[] = {
      {1, 1, "1", " second.", "25"},
      {2, 2, "2", " seconds.", "50"},
      {3600, 3600, "3600", " seconds.", "90000"},
      {6722, 6722, "6722", " seconds.", "168050"},
      {32400, 32400, "32400", " seconds.", "810000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    ModelRig rig;
    // The maximum is raised to nine hours because the default of 7200 would clamp the last row. No
    // lock is set, so the length stays as given.
    rig.StartUp({.length = c.length, .lengthMax = 32400});
    EXPECT_EQ(rig.shown.length.timeOfDaySeconds, c.timeOfDay);
    EXPECT_EQ(rig.shown.length.seconds, c.seconds);
    EXPECT_EQ(rig.shown.length.secondsWord, c.word);
    EXPECT_EQ(rig.shown.length.frames, c.frames);
    EXPECT_EQ(rig.shown.tracks[Track::Length].position, c.length);
  }
}

TEST(BitrateEntry, TheLengthFromATimeOfDayIsClampedAndShownAgain) {
  struct Case {
    const char* name;
    int lengthMax;
    int milliseconds;
    int length;
    int displays;  // how often the length was shown
  };
  // Milliseconds are cut to whole seconds before clamping: 60999 gives 60. Midnight counts two
  // displays, one for the move from 3600 to 1 and one more because the value taken is not the one
  // entered.
  const Case cases[] = {
      {"inside the range", 7200, 5025000, 5025, 1},
      {"fractions of a second are cut off", 7200, 60999, 60, 1},
      // The position does not move, yet the picker must go back to one hour.
      {"beyond the maximum it already sits at", 3600, 7200000, 3600, 1},
      {"midnight goes to the minimum", 7200, 0, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelRig rig;
    rig.StartUp({.lengthMax = c.lengthMax});
    // Starting up already shows the length, so just the displays after this point are counted.
    const int before = rig.shown.lengthShown;
    rig.model.LengthFromTimeOfDay(c.milliseconds);
    EXPECT_EQ(rig.Length(), c.length);
    EXPECT_EQ(rig.shown.lengthShown - before, c.displays);
    EXPECT_EQ(rig.shown.length.timeOfDaySeconds, c.length);
  }
}

TEST(BitrateEntry, TheSizeFromANumberIsClamped) {
  struct Case {
    int number;
    int size;
    int startSize = 4096;
  };
  // The field must end up showing the size taken, even when clamping leaves
  // the position where it was.
  const Case cases[] = {{700, 700}, {0, 1}, {-3, 1}, {99999, 5120}, {9999, 5120, 5120}, {0, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " from " << c.startSize);
    ModelRig rig;
    rig.StartUp({.fileSize = c.startSize});
    // The observer is given the typed number first. If the model did not show the size again after
    // clamping 9999 to the 5120 it already had, the 9999 would remain here and fail the check
    // below.
    rig.shown.fileSize = c.number;  // what the field holds when left
    rig.model.FileSizeFromNumber(c.number);
    EXPECT_EQ(rig.Size(), c.size);
    EXPECT_EQ(rig.shown.fileSize, c.size);
    // The exact size in bits has to follow the clamped position and not the number typed: 700 MB
    // is 700 * 8388608 bits.
    EXPECT_DOUBLE_EQ(rig.model.CalcSize(), c.size * kMegabyteBits);
  }
}

TEST(BitrateEntry, LeavingTheVideoFieldSetsThePositionFromItsText) {
  struct Case {
    const char* text;
    int videoMax;
    Entry entry;
    int video;
    const char* shownText;
    int startVideo = 45000;
  };
  const Case cases[] = {
      {"5.5000", 1, Entry::Accepted, 55000, "5.5000"},
      {"9.9999", 2, Entry::Accepted, 90000, "9.0000"},
      // Clamped onto the position it already has: the field is rewritten all the same.
      {"9.9999", 2, Entry::Accepted, 90000, "9.0000", 90000},
      {"5.5", 1, Entry::WrongShape, 0, "0.0000"},
      {"5.5", 2, Entry::WrongShape, 15000, "1.5000"},
      {"", 1, Entry::WrongShape, 0, "0.0000"},
      // Left for the panel to empty: the model shows nothing.
      {"5.5a00", 1, Entry::NotANumber, 45000, "5.5a00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " from " << c.startVideo);
    ModelRig rig;
    rig.StartUp({.videoBitrate = c.startVideo, .videoMax = c.videoMax});
    rig.shown.videoText = c.text;  // what the field holds when left
    EXPECT_EQ(rig.model.EnterVideoBitrateText(c.text), c.entry);
    EXPECT_EQ(rig.Video(), c.video);
    EXPECT_EQ(rig.shown.videoText, c.shownText);
  }
}

TEST(BitrateLock, ALockButtonTakesTheLockOrReleasesIt) {
  struct Case {
    int lock;
    int button;
    int newLock;
    int video, length, size;
  };
  const Case cases[] = {
      {Lock::kLockNone, Lock::kLockFileSize, Lock::kLockFileSize, 45000, 3600, 2193},
      {Lock::kLockFileSize, Lock::kLockFileSize, Lock::kLockNone, 45000, 3600, 2193},
      {Lock::kLockFileSize, Lock::kLockVideo, Lock::kLockVideo, 45000, 3600, 2193},
      {Lock::kLockVideo, Lock::kLockLength, Lock::kLockLength, 87272, 3600, 4096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lock << " clicked " << c.button);
    ModelRig rig;
    rig.StartUp({.lockButton = c.lock});
    PressLock(rig.model, c.button);
    EXPECT_EQ(rig.model.PrefsCalcLock(), c.newLock);
    EXPECT_EQ(rig.shown.shownLock, c.newLock);
    EXPECT_EQ(rig.Video(), c.video);
    EXPECT_EQ(rig.Length(), c.length);
    EXPECT_EQ(rig.Size(), c.size);
  }
}

TEST_F(BitrateModelTest, SettingTheLockShowsItWithoutRecalculating) {
  StartUp();
  model.SetPrefsCalcLock(Lock::kLockFileSize);
  EXPECT_EQ(shown.shownLock, Lock::kLockFileSize);
  // A recalculation under this lock would have given 2193, so the unchanged 4096 shows that none
  // took place. Clicking the lock button, in contrast, does recalculate.
  EXPECT_EQ(Size(), 4096);
}

}  // namespace
}  // namespace kv::test
