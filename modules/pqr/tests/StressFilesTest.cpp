// SPDX-License-Identifier: GPL-3.0-or-later
// The stress files dropped on the picture panel: each is shown, or refused
// with its message, and the window answers all the while. Timing goals live
// in the responsiveness benchmark; the bound here only catches work that has
// come back onto the window's thread.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

#include "modules/pqr/ExifSummary.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/samples/StressFiles.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

// The longest time the event loop went without running a 10 ms probe timer.
class LongestBlock {
 public:
  LongestBlock() {
    probe_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe_, &QTimer::timeout, [this] { Tick(); });
    clock_.start();
    probe_.start(10);
  }
  qint64 Milliseconds() {
    Tick();
    return longest_;
  }

 private:
  void Tick() {
    const qint64 now = clock_.elapsed();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  QTimer probe_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

class StressFilesTest : public PicturePanelTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    files_ = kv::samples::WriteStressFiles(folder_->path(), kv::samples::StressScale::Full);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static QTemporaryDir* folder_;
  static std::vector<kv::samples::StressFile> files_;
};

QTemporaryDir* StressFilesTest::folder_ = nullptr;
std::vector<kv::samples::StressFile> StressFilesTest::files_;

TEST_F(StressFilesTest, EachIsShownOrGetsItsMessageWithTheWindowAnswering) {
  ASSERT_EQ(files_.size(), 16u);
  panel_->SetPrefsAllTypes(true);
  for (const kv::samples::StressFile& file : files_) {
    const QString name = QFileInfo(file.path).fileName();
    SCOPED_TRACE(name.toStdString());
    messages_.clear();
    LongestBlock block;
    QSignalSpy shown(panel_.get(), &TfrmPQR::fileShown);
    // Dropped from inside the event loop, so the probe sees the drop itself.
    QTimer::singleShot(0, panel_.get(), [this, &file] { panel_->FilesDropped({file.path}); });
    ASSERT_TRUE(shown.wait(180000)) << "never shown whole";
    EXPECT_LT(block.Milliseconds(), 2000) << "the window was held";

    const QString dimensions = Find<QLabel>("lbDim")->text();
    EXPECT_EQ(Find<QLabel>("lbFileInfoCaption")->text(), name);
    if (file.shown) {
      EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
      EXPECT_FALSE(dimensions.isEmpty());
      EXPECT_FALSE(Find<TkvPictureView>("imFileInfo")->Picture().isNull());
    } else {
      ASSERT_EQ(messages_.size(), 1);
      EXPECT_TRUE(messages_[0].contains(name)) << messages_[0].toStdString();
      EXPECT_TRUE(dimensions.isEmpty());
      EXPECT_EQ(panel_->ImWidth(), 1);
    }
  }
}

TEST_F(StressFilesTest, LargePagesAndTheCommentReachTheirGrids) {
  const auto rows = [this](const char* grid) { return Find<QTableWidget>(grid)->rowCount(); };
  auto drop = [this](const char* name) {
    Drop({folder_->filePath(QString::fromLatin1(name))});
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  };
  drop("iptc-keywords.jpg");
  EXPECT_GT(rows("vleIPTC"), 1000);
  EXPECT_EQ(Find<TkvExifSummary>("cabtEXIF")->Value(0), "Canon");
  drop("maker-note-limit.jpg");
  EXPECT_GT(rows("vleMaker"), 40);  // those of the 256 tags the reader has names for
  drop("comment-60k.jpg");
  ASSERT_EQ(rows("vleComment"), 1);
  EXPECT_GT(Find<QTableWidget>("vleComment")->item(0, 1)->text().size(), 50000);
}

}  // namespace
