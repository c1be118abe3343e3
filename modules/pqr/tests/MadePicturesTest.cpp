// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures with real pixels in the types besides JPEG and bitmap, made by the
// tools scripts/install-deps installs when the tests start, dropped on the
// panel with "All picture types" on: each shows its picture and its size.
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include "modules/pqr/ExifSummary.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/samples/FormatSamples.h"
#include "modules/pqr/samples/PhonePicture.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

// Makes one set of picture files with outside encoders, then drops each on the panel and checks
// the size label, the camera make and the picture shown. The files are made once for the suite in
// folder_, which is deleted at the end. made_ carries the success of that step to the test, which
// stops at once if a tool failed.
class MadePicturesTest : public PicturePanelTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    const QString small = folder_->filePath("small.png");
    kv::samples::WriteFile(small, kv::samples::PictureAs(kv::samples::PatternPicture(640, 480), "png"));
    const QString camera = folder_->filePath("camera.jpg");
    // This JPEG carries Exif data, which cwebp copies into camera.webp; the make expected there
    // comes from it.
    kv::samples::WriteFile(camera, kv::samples::JpegWith(kv::samples::PatternPicture(640, 480), kv::samples::CameraLikeJpeg()));
    kv::samples::WriteFile(folder_->filePath("16-bit.png"),
                           kv::samples::PictureAs(kv::samples::PatternPicture(300, 200).convertToFormat(QImage::Format_RGBA64), "png"));
    const QString phone = kv::samples::MakePhoneHeif(kv::samples::PatternPicture(4000, 3000), folder_->filePath("phone.heic"));
    EXPECT_TRUE(phone.isEmpty()) << phone.toStdString();
    // MakePhoneHeif returns an empty string on success and the reason otherwise. The chain stops
    // at the first failure, which has already been reported by then.
    made_ = phone.isEmpty() &&
            Run("heif-enc", {"-A", "-q", "50", small, "-o", folder_->filePath("picture.avif")}) &&
            Run("cwebp", {"-quiet", "-metadata", "exif", camera, "-o", folder_->filePath("camera.webp")}) &&
            Run("convert", {camera, "-define", "tiff:tile-geometry=128x128", folder_->filePath("tiled.tif")});
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static bool Run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // Waits up to two minutes; the wait also fails when the tool can't be started, so a missing
    // tool ends up here too.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
      ADD_FAILURE() << tool.toStdString() << " failed (scripts/install-deps installs it): "
                    << process.readAllStandardError().toStdString();
      return false;
    }
    return true;
  }

  static QTemporaryDir* folder_;
  static bool made_;
};

QTemporaryDir* MadePicturesTest::folder_ = nullptr;
bool MadePicturesTest::made_ = false;

TEST_F(MadePicturesTest, EachShowsItsPictureItsSizeAndItsEmbeddedData) {
  ASSERT_TRUE(made_);
  panel_->SetPrefsAllTypes(true);
  const ShownFile files[] = {
      {"phone.heic", "4000 x 3000", kv::samples::kPhoneMake},
      {"picture.avif", "640 x 480", ""},
      {"16-bit.png", "300 x 200", ""},
      {"camera.webp", "640 x 480", "Canon"},
      {"tiled.tif", "640 x 480", ""},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    DropAndCheck(folder_->filePath(QString::fromLatin1(f.file)), f);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    const QImage shown = Find<TkvPictureView>("imFileInfo")->Picture();
    ASSERT_FALSE(shown.isNull());
    // At screen scale, in the picture's proportions, and not a blank: the pattern's colours vary.
    QSet<QRgb> colours;
    for (int i = 0; i < 16; ++i) colours.insert(shown.pixel(i * (shown.width() - 1) / 15, i * (shown.height() - 1) / 15));
    EXPECT_GT(colours.size(), 4);
    EXPECT_LE(shown.width(), 4000);
    EXPECT_NEAR(double(shown.width()) / shown.height(), QString(f.dim).section(' ', 0, 0).toDouble() /
                                                            QString(f.dim).section(' ', 2, 2).toDouble(), 0.02);
  }
  messages_.clear();
}

}  // namespace
