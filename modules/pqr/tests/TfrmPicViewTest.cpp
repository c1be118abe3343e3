// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/TfrmPicView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "modules/pqr/PictureFit.h"
#include "modules/pqr/PictureView.h"

namespace {

// Checks how a picture is fitted into a screen rectangle, and how the preview window opens, closes
// and replaces its picture. The table cases call kv::FitPicture directly, without a window. The
// window tests get a new preview each from their fixture and reach the view inside it by its
// object name. The opening test joins the two halves: the rectangle the view reports must equal
// what FitPicture gives for the window's own rect.
struct FitCase {
  const char* name;
  QSize picture;
  QRect screen;
  QRect drawn;
};

class FitPictureTest : public testing::TestWithParam<FitCase> {};

// The tighter side sets the scale: 4000 x 3000 on 1920 x 1080 is limited by its height, so the
// width becomes 4000 * 1080 / 3000 = 1440 and the left edge (1920 - 1440) / 2 = 240. On a second
// monitor starting at 1920 the same picture begins at 1920 + 240 = 2160.
TEST_P(FitPictureTest, CentresReducesAndNeverEnlarges) {
  const FitCase& c = GetParam();
  EXPECT_EQ(kv::FitPicture(c.picture, c.screen), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitPictureTest,
    testing::Values(
        FitCase{"LargerLandscape", {4000, 3000}, {0, 0, 1920, 1080}, {240, 0, 1440, 1080}},
        FitCase{"SmallerStaysItsSize", {640, 480}, {0, 0, 1920, 1080}, {640, 300, 640, 480}},
        FitCase{"LargerPortrait", {3000, 4000}, {0, 0, 1920, 1080}, {555, 0, 810, 1080}},
        FitCase{"WiderThanTheScreen", {4000, 1000}, {0, 0, 1920, 1080}, {0, 300, 1920, 480}},
        // 768 * 1280 / 1366 = 719.6: the scaled side is truncated, not rounded.
        FitCase{"TruncatesTheScaledSide", {1366, 768}, {0, 0, 1280, 1024}, {0, 152, 1280, 719}},
        FitCase{"ExactlyTheScreen", {1920, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        FitCase{"ThinStripKeepsOnePixel", {100000, 1}, {0, 0, 1920, 1080}, {0, 539, 1920, 1}},
        FitCase{"SecondMonitor", {4000, 3000}, {1920, 0, 1920, 1080}, {2160, 0, 1440, 1080}},
        FitCase{"NoPicture", {0, 0}, {0, 0, 1920, 1080}, {}},
        FitCase{"ThumbnailBox", {4000, 3000}, {0, 0, 120, 90}, {0, 0, 120, 90}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

class TfrmPicViewTest : public testing::Test {
 protected:
  QImage Picture(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture;
  }
  // Found by class and object name, so renaming the child makes this return null.
  TkvPictureView* Main() const { return preview_.findChild<TkvPictureView*>("imMain"); }

  TfrmPicView preview_;
};

TEST_F(TfrmPicViewTest, MadeHiddenBorderlessTopMostAndBlack) {
  EXPECT_FALSE(preview_.isVisible());
  EXPECT_EQ(preview_.windowTitle(), "frmPicView");
  EXPECT_EQ(preview_.accessibleName(), "Picture preview");
  EXPECT_TRUE(preview_.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(preview_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(preview_.palette().color(QPalette::Window), QColor(Qt::black));
}

TEST_F(TfrmPicViewTest, OpensModallyOverTheWholeScreenWithThePictureFitted) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QImage picture = Picture(4000, 3000);
  preview_.Open(picture, screen);
  // Stops the test here on failure, since the geometry checks below mean nothing for a hidden
  // window.
  ASSERT_TRUE(preview_.isVisible());
  EXPECT_TRUE(preview_.isFullScreen());
  EXPECT_EQ(preview_.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(QApplication::activeModalWidget(), &preview_);
  EXPECT_EQ(preview_.geometry(), screen->geometry());
  EXPECT_EQ(Main()->geometry(), preview_.rect());
  EXPECT_EQ(Main()->PictureRect(), kv::FitPicture(picture.size(), preview_.rect()));
  preview_.close();
}

TEST_F(TfrmPicViewTest, AClickAnywhereOrEscapeClosesAndTheNextOpeningReplacesThePicture) {
  preview_.Open(Picture(640, 480), nullptr);
  QTest::mouseClick(Main(), Qt::LeftButton, {}, QPoint(2, 2));  // on the black margin
  EXPECT_FALSE(preview_.isVisible());
  EXPECT_EQ(preview_.Picture().size(), QSize(640, 480));  // kept until the next opening

  // An empty picture must replace the earlier one, not be ignored.
  preview_.Open({}, nullptr);
  EXPECT_TRUE(preview_.Picture().isNull());
  QTest::keyClick(&preview_, Qt::Key_Escape);
  EXPECT_FALSE(preview_.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
