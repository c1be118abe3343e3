// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures that take long to decode: the size shows at once, the picture the
// user moves on to is decoded at once, and a walk through many of them holds
// only a few threads.
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "modules/pqr/ExifSummary.h"
#include "modules/pqr/PictureDecoder.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/TfrmPicView.h"
#include "modules/pqr/samples/JpegSamples.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

using kv::samples::JpegWith;
using kv::samples::PatternPicture;

// The panel's decoder, held back for the files whose name starts with
// "slow" until released; counts how many of those run at once.
class HeldDecoder {
 public:
  TfrmPQR::PictureDecoder Decoder() {
    return [this](const QString& fileName, QSize bound) {
      if (QFileInfo(fileName).fileName().startsWith("slow")) Hold();
      return kv::DecodePicture(fileName, bound);
    };
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  int Running() {
    const std::lock_guard lock(mutex_);
    return running_;
  }
  int MostAtOnce() {
    const std::lock_guard lock(mutex_);
    return most_;
  }

 private:
  void Hold() {
    std::unique_lock lock(mutex_);
    most_ = std::max(most_, ++running_);
    changed_.wait(lock, [this] { return released_; });
    --running_;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  int running_ = 0;
  int most_ = 0;
};

class SlowPicturesTest : public PicturePanelTest {
 protected:
  void SetUp() override {
    PicturePanelTest::SetUp();
    panel_->SetPictureDecoder(held_.Decoder());
  }
  // The panel waits for the decodes under way as it goes.
  void TearDown() override {
    held_.Release();
    PicturePanelTest::TearDown();
  }

  QString Dim() const { return Find<QLabel>("lbDim")->text(); }
  QImage Picture() const { return Find<TkvPictureView>("imFileInfo")->Picture(); }
  void SelectNext() {
    auto* list = Find<QListWidget>("lbFileList");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
  }

  HeldDecoder held_;
};

// Comment segments past what the window's thread reads of a header (120 KB
// of them): the size is read in the background and shows while the picture
// is still decoding.
TEST_F(SlowPicturesTest, ManySegmentsShowTheirSizeBeforeThePicture) {
  kv::samples::Jpeg meta = kv::samples::CameraLikeJpeg();
  meta.xmp = kv::samples::XmpPacket();
  panel_->FilesDropped({Write("slow segments.jpg", kv::samples::ManyCommentSegmentsJpeg(30'000, meta))});
  EXPECT_TRUE(QTest::qWaitFor([&] { return Dim() == "150 x 91"; }, 20000)) << Dim().toStdString();
  EXPECT_TRUE(Picture().isNull());
  EXPECT_EQ(held_.Running(), 1);
  EXPECT_EQ(panel_->CalcPWO(), 150);
  EXPECT_EQ(panel_->CalcPHO(), 91);

  held_.Release();
  WaitForFile();
  EXPECT_EQ(Picture().size(), QSize(150, 91));
  EXPECT_EQ(Dim(), "150 x 91");
  // Its metadata lies after the segments too.
  EXPECT_EQ(Find<TkvExifSummary>("cabtEXIF")->Value(1), "Canon EOS 5D Mark IV");
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
}

// Moving on from a picture still decoding decodes the next one at once.
TEST_F(SlowPicturesTest, TheNextPictureChosenDoesNotWaitForTheOneLeft) {
  const QString slow = Write("slow.jpg", JpegWith(PatternPicture(64, 48)));
  const QString quick = Write("then quick.jpg", JpegWith(PatternPicture(80, 60)));
  panel_->FilesDropped({slow, quick});
  ASSERT_TRUE(QTest::qWaitFor([&] { return held_.Running() == 1; }, 10000));
  SelectNext();
  ASSERT_EQ(panel_->ActiveFile(), quick);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Picture().isNull(); }, 20000));
  EXPECT_EQ(Picture().size(), QSize(80, 60));
  EXPECT_EQ(held_.Running(), 1);  // the one left is still under way
  EXPECT_FALSE(panel_->ShowPending());

  // Its result, when it comes, is dropped.
  held_.Release();
  QTest::qWait(200);
  EXPECT_EQ(Picture().size(), QSize(80, 60));
  EXPECT_EQ(Dim(), "80 x 60");
}

// A walk through many slow files leaves only a few decodes behind; the
// picture chosen last waits for the first of them to end, then shows.
TEST_F(SlowPicturesTest, AWalkThroughSlowFilesHoldsAFewThreads) {
  QStringList files;
  for (int i = 1; i <= 6; ++i) files << Write(QStringLiteral("slow %1.jpg").arg(i), JpegWith(PatternPicture(64, 48)));
  files << Write("then quick.jpg", JpegWith(PatternPicture(80, 60)));
  panel_->FilesDropped(files);
  for (int i = 1; i < files.size(); ++i) {
    SelectNext();
    QTest::qWait(20);
  }
  ASSERT_EQ(panel_->ActiveFile(), files.back());
  ASSERT_TRUE(QTest::qWaitFor([&] { return held_.Running() == 3; }, 10000)) << held_.Running();
  QTest::qWait(300);
  EXPECT_EQ(held_.MostAtOnce(), 3);
  EXPECT_TRUE(Picture().isNull());

  held_.Release();
  WaitForFile();
  EXPECT_EQ(Picture().size(), QSize(80, 60));
  EXPECT_EQ(Dim(), "80 x 60");
}

// The preview opened while the picture is still decoding shows it when it arrives.
TEST_F(SlowPicturesTest, APreviewOpenedBeforeThePictureArrivesShowsIt) {
  const kv::test::ModalExpected modal;  // open while the picture is waited for
  TfrmPicView preview;
  panel_->SetPreviewWindow(&preview);
  panel_->FilesDropped({Write("slow.jpg", JpegWith(PatternPicture(64, 48)))});
  ASSERT_TRUE(QTest::qWaitFor([&] { return held_.Running() == 1; }, 10000));
  auto* thumbnail = Find<TkvPictureView>("imThumb");
  thumbnail->setFocus();
  QTest::keyClick(thumbnail, Qt::Key_Return);
  ASSERT_TRUE(preview.isVisible());
  EXPECT_TRUE(preview.Picture().isNull());

  held_.Release();
  WaitForFile();
  EXPECT_EQ(preview.Picture().size(), QSize(64, 48));
  preview.close();
}

// With Force Thumbnail on, a file whose whole picture cannot be shown shows
// its embedded thumbnail, whichever of the two arrives first.
TEST_F(SlowPicturesTest, ForceThumbnailFallsBackOnTheEmbeddedThumbnailOfARefusedPicture) {
  panel_->SetPrefsForcePreView(true);
  for (const bool refusedFirst : {true, false}) {
    SCOPED_TRACE(refusedFirst ? "refused first" : "thumbnail first");
    std::mutex gate;
    std::unique_lock held(gate, std::defer_lock);
    if (!refusedFirst) held.lock();
    panel_->SetPictureDecoder([&gate](const QString&, QSize) {
      const std::lock_guard wait(gate);
      return kv::DecodedPicture{{}, {}, QStringLiteral("refused")};
    });
    messages_.clear();
    panel_->FilesDropped({Write(refusedFirst ? "a.jpg" : "b.jpg",
                                JpegWith(PatternPicture(64, 48), kv::samples::CameraLikeJpeg()))});
    if (!refusedFirst) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !panel_->ShowPending() || Find<TkvExifSummary>("cabtEXIF")->Value(0) != ""; }, 10000));
      held.unlock();
    }
    WaitForFile();
    EXPECT_EQ(messages_, QStringList{"refused"});
    EXPECT_FALSE(Find<TkvPictureView>("imThumb")->Picture().isNull());
  }
}

}  // namespace
