// SPDX-License-Identifier: GPL-3.0-or-later
// HEIF and AVIF pictures made by heif-enc when the tests start, reduced to
// screen size from the luma and chroma libheif decodes: the same picture as
// libheif's own RGB conversion reduced by Qt, upright, and the pictures that
// take the full conversion still shown.
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>

#include "modules/pqr/PictureFit.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/core/FittedSize.h"
#include "modules/pqr/core/PictureHeader.h"
#include "modules/pqr/metadata/HeifPicture.h"
#include "modules/pqr/samples/FormatSamples.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

constexpr int kBoundWidth = 542;
constexpr int kBoundHeight = 369;

// Saturated stripes and bars: every edge a colour edge, where chroma at half
// resolution is most easily placed wrong.
QImage Stripes(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(230, 20, 30), qRgb(20, 200, 40), qRgb(30, 40, 220), qRgb(250, 250, 250),
                          qRgb(10, 10, 10), qRgb(240, 220, 20)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, colours[(x / 37 + (y / 53) * 2) % 6]);
  return picture;
}

// Red on the left, blue on the right.
QImage Halves(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(qRgb(220, 30, 30));
  QPainter(&picture).fillRect(width / 2, 0, width - width / 2, height, QColor(30, 30, 220));
  return picture;
}

class HeifPicturesTest : public PicturePanelTest {
 protected:
  static void SetUpTestSuite() { folder_ = new QTemporaryDir; }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  // picture written as PNG and coded by heif-enc with options.
  static QByteArray Encoded(const QImage& picture, const QStringList& options, const QString& name) {
    const QString png = folder_->filePath(name + ".png");
    const QString coded = folder_->filePath(name);
    EXPECT_TRUE(picture.save(png, "PNG"));
    QProcess process;
    process.start("heif-enc", options + QStringList{png, "-o", coded});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
      ADD_FAILURE() << "heif-enc failed (scripts/install-deps installs it): "
                    << process.readAllStandardError().toStdString();
      return {};
    }
    QFile file(coded);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  static kv::ForeignPicture Decode(const QByteArray& bytes, int boundWidth, int boundHeight) {
    kv::version::MemorySource source(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    return kv::DecodeHeif(source, boundWidth, boundHeight);
  }
  static QImage ImageOf(const kv::ForeignPicture& decoded) {
    return QImage(decoded.rgba.get(), decoded.rgbaWidth, decoded.rgbaHeight, decoded.stride, QImage::Format_RGBA8888)
        .copy();
  }

  static QTemporaryDir* folder_;
};

QTemporaryDir* HeifPicturesTest::folder_ = nullptr;

TEST_F(HeifPicturesTest, ReducedAsDecodedItMatchesTheFullConversionReduced) {
  const QByteArray stripes = Encoded(Stripes(1600, 1200), {"-q", "90"}, "stripes.heic");
  const QByteArray odd = Encoded(Stripes(1201, 901), {"-q", "90"}, "odd.heic");
  const QByteArray gradient = Encoded(kv::samples::SmoothPicture(1600, 1200), {"-q", "70"}, "gradient.heic");
  const QByteArray avif = Encoded(Stripes(1000, 800), {"-A", "-q", "80"}, "stripes.avif");
  ASSERT_FALSE(stripes.isEmpty() || odd.isEmpty() || gradient.isEmpty() || avif.isEmpty());
  // libheif interpolates chroma and clips each pixel where this averages and
  // clips once: saturated colour edges differ a little more than smooth ones.
  const struct {
    const char* name;
    QByteArray heif;
    bool reducedByDecoder;
    int maxDifference;
  } cases[] = {
      {"sharp colour edges", stripes, true, 20},
      {"smooth gradient", gradient, true, 12},
      {"AVIF", avif, true, 20},
      {"turned a quarter", kv::samples::HeifTurned(stripes, 1), true, 20},
      {"turned half", kv::samples::HeifTurned(stripes, 2), true, 20},
      // Turned, the chroma of an odd side would sit a luma sample off: libheif converts these.
      {"odd width and height", odd, false, 0},
      {"odd and turned a quarter", kv::samples::HeifTurned(odd, 3), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const kv::ForeignPicture reduced = Decode(c.heif, kBoundWidth, kBoundHeight);
    const kv::ForeignPicture whole = Decode(c.heif, 0, 0);
    ASSERT_TRUE(reduced.problem.empty() && whole.problem.empty()) << reduced.problem << whole.problem;
    EXPECT_EQ(reduced.width, whole.width);
    EXPECT_EQ(reduced.height, whole.height);
    ASSERT_EQ(whole.rgbaWidth, whole.width);
    if (!c.reducedByDecoder) {
      EXPECT_EQ(reduced.rgbaWidth, whole.width);
      EXPECT_EQ(reduced.rgbaHeight, whole.height);
      continue;
    }
    const kv::FittedSize fitted = kv::FitWithin(whole.width, whole.height, kBoundWidth, kBoundHeight);
    ASSERT_EQ(reduced.rgbaWidth, fitted.width);
    ASSERT_EQ(reduced.rgbaHeight, fitted.height);

    const QImage expected = ImageOf(whole).scaled(fitted.width, fitted.height, Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation);
    const QImage shown = ImageOf(reduced);
    double sum = 0;
    int worst = 0;
    for (int y = 0; y < shown.height(); ++y) {
      const uchar* a = shown.constScanLine(y);
      const uchar* b = expected.constScanLine(y);
      for (int x = 0; x < shown.width() * 4; ++x) {
        const int difference = std::abs(int(a[x]) - int(b[x]));
        sum += difference;
        worst = std::max(worst, difference);
      }
    }
    EXPECT_LE(sum / (shown.width() * shown.height() * 4.0), 2.0);
    EXPECT_LE(worst, c.maxDifference);
  }
}

// One plain colour, coded as BT.601 in full range (heif-enc's way), and the
// same samples said to be of other matrices and ranges: the colours those
// samples mean there, worked out by hand.
TEST_F(HeifPicturesTest, TheColoursAPictureStatesDecideItsColours) {
  QImage red(800, 600, QImage::Format_RGB32);
  red.fill(qRgb(220, 30, 30));
  const QByteArray plain = Encoded(red, {"-q", "90"}, "plain.heic");
  ASSERT_FALSE(plain.isEmpty());
  const auto pixelsOf = [this](const QByteArray& heif) {
    const kv::ForeignPicture decoded = Decode(heif, kBoundWidth, kBoundHeight);
    EXPECT_TRUE(decoded.problem.empty()) << decoded.problem;
    EXPECT_LT(decoded.rgbaWidth, decoded.width);  // reduced as decoded
    return ImageOf(decoded);
  };
  const QImage unstated = pixelsOf(plain);
  EXPECT_EQ(pixelsOf(kv::samples::HeifWithColour(plain, 6, true)), unstated);  // what libheif takes when none is stated
  const struct {
    const char* name;
    QByteArray heif;
    int r, g, b;
  } cases[] = {
      {"none stated", plain, 220, 30, 30},
      {"BT.709 in full range", kv::samples::HeifWithColour(plain, 1, true), 237, 49, 28},
      {"BT.709 in video range", kv::samples::HeifWithColour(plain, 1, false), 253, 39, 15},
      {"a matrix left unspecified", kv::samples::HeifWithColour(plain, 2, true), 220, 30, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage shown = pixelsOf(c.heif);
    ASSERT_FALSE(shown.isNull());
    const QRgb middle = shown.pixel(shown.width() / 2, shown.height() / 2);
    EXPECT_NEAR(qRed(middle), c.r, 4);
    EXPECT_NEAR(qGreen(middle), c.g, 4);
    EXPECT_NEAR(qBlue(middle), c.b, 4);
  }
}

TEST_F(HeifPicturesTest, AQuarterTurnedPictureShowsUpright) {
  const QByteArray halves = Encoded(Halves(900, 600), {"-q", "80"}, "halves.heic");
  ASSERT_FALSE(halves.isEmpty());
  panel_->SetPrefsAllTypes(true);
  Drop({Write("turned.heic", kv::samples::HeifTurned(halves, 1))});
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  const QImage shown = Find<TkvPictureView>("imFileInfo")->Picture();
  ASSERT_FALSE(shown.isNull());
  EXPECT_LT(shown.width(), shown.height());
  // A quarter turn anticlockwise: the right half, blue, is now on top.
  const QRgb top = shown.pixel(shown.width() / 2, shown.height() / 8);
  const QRgb bottom = shown.pixel(shown.width() / 2, shown.height() * 7 / 8);
  EXPECT_GT(qBlue(top), 150);
  EXPECT_LT(qRed(top), 80);
  EXPECT_GT(qRed(bottom), 150);
  EXPECT_LT(qBlue(bottom), 80);
}

// The size shown is the primary picture's as libheif shows it, turned and
// cropped in the order of its properties: in the header read at once, in the
// decoded picture, in the dimension label and the orientation.
TEST_F(HeifPicturesTest, TheSizeShownIsThatOfThePrimaryPictureAsShown) {
  using kv::samples::HeifCropped;
  using kv::samples::HeifTurned;
  // heif-enc codes a picture smaller than its tile as a grid over one tile of 64 x 64.
  const QByteArray small = Encoded(Halves(64, 48), {"-q", "80"}, "small.heic");
  const QByteArray wide = Encoded(Halves(128, 64), {"-q", "80"}, "wide.heic");
  const QByteArray avif = Encoded(Halves(200, 120), {"-A", "-q", "80"}, "wide.avif");
  ASSERT_FALSE(small.isEmpty() || wide.isEmpty() || avif.isEmpty());
  const struct {
    const char* name;
    QByteArray heif;
    int width, height;
    const char* orientation;
  } cases[] = {
      {"padded to its tile.heic", small, 64, 48, "rbLandscape"},
      {"turned a quarter.heic", HeifTurned(wide, 1), 64, 128, "rbPortrait"},
      {"turned three quarters.heic", HeifTurned(wide, 3), 64, 128, "rbPortrait"},
      {"padded and turned.heic", HeifTurned(small, 1), 48, 64, "rbPortrait"},
      {"cropped.heic", HeifCropped(wide, {100}, {40}), 100, 40, "rbLandscape"},
      {"cropped by half pixels.heic", HeifCropped(wide, {99, 2}, {81, 2}, {1, 2}), 50, 41, "rbLandscape"},
      {"cropped off the left edge and the bottom.heic", HeifCropped(wide, {100}, {64}, {-20}, {6}), 94, 58, "rbLandscape"},
      {"cropped, then turned.heic", HeifTurned(HeifCropped(wide, {100}, {40}), 1), 40, 100, "rbPortrait"},
      {"turned, then cropped.heic", HeifCropped(HeifTurned(wide, 1), {100}, {40}), 64, 40, "rbLandscape"},
      {"cropped square.avif", HeifCropped(avif, {120}, {120}), 120, 120, "rbSquare"},
  };
  panel_->SetPrefsAllTypes(true);
  QTest::mouseClick(Find<QPushButton>("btMode"), Qt::LeftButton);  // the calculator view, with the orientation
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kv::version::MemorySource source({reinterpret_cast<const std::uint8_t*>(c.heif.constData()), std::size_t(c.heif.size())});
    const auto header = kv::ReadPictureDimensions(source);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
    for (const auto& [boundWidth, boundHeight] : {std::pair{0, 0}, std::pair{kBoundWidth, kBoundHeight}}) {
      const kv::ForeignPicture decoded = Decode(c.heif, boundWidth, boundHeight);
      ASSERT_TRUE(decoded.problem.empty()) << decoded.problem;
      EXPECT_EQ(decoded.width, c.width);
      EXPECT_EQ(decoded.height, c.height);
      EXPECT_EQ(decoded.rgbaWidth, c.width);  // no larger than the bound
    }

    messages_.clear();
    Drop({Write(QString::fromLatin1(c.name), c.heif)});
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    EXPECT_EQ(Find<QLabel>("lbDim")->text(), QStringLiteral("%1 x %2").arg(c.width).arg(c.height));
    EXPECT_TRUE(Find<QRadioButton>(c.orientation)->isChecked());
    const kv::FittedSize thumbnail = kv::FitWithin(c.width, c.height, 120, 90);
    EXPECT_EQ(Find<TkvPictureView>("imFileInfo")->Picture().size(), QSize(thumbnail.width, thumbnail.height));
    EXPECT_EQ(Previewed().size(), QSize(c.width, c.height));
  }
}

// heif-enc's picture with its thumbnail (-t), its primary made to claim
// width x height, which the thumbnail's proportions keep to.
QByteArray ClaimingPrimary(QByteArray heif, int codedWidth, int codedHeight, std::uint32_t width,
                           std::uint32_t height) {
  const auto be32 = [](std::uint32_t v) {
    const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
  };
  const QByteArray ispe = QByteArray("ispe\0\0\0\0", 8);
  const qsizetype at = heif.indexOf(ispe + be32(codedWidth) + be32(codedHeight));
  if (at < 0) return {};
  return heif.replace(at + 8, 8, be32(width) + be32(height));
}

// A picture shown in a small view is decoded from the smallest of its
// thumbnails that covers it in its proportions, as its primary at its size:
// a primary that would take more memory to decode than allowed still shows
// there. One larger than every thumbnail, or whose proportions no thumbnail
// keeps, is the primary's to show.
TEST_F(HeifPicturesTest, ASmallViewIsDecodedFromAThumbnailThatCoversIt) {
  const QByteArray thumbed = Encoded(Halves(1600, 1200), {"-q", "80", "-t", "320"}, "thumbed.heic");
  ASSERT_FALSE(thumbed.isEmpty());
  const QByteArray claiming = ClaimingPrimary(thumbed, 1600, 1200, 16000, 12000);
  ASSERT_FALSE(claiming.isEmpty());
  constexpr char kTooBig[] = "it needs more memory to decode than this program allows";
  const struct {
    const char* name;
    QByteArray heif;
    int boundWidth, boundHeight;
    const char* problem;
    int width, height;  // the primary's, as shown
  } cases[] = {
      {"a thumbnail's view", claiming, 120, 90, "", 16000, 12000},
      {"the thumbnail's own size", claiming, 320, 240, "", 16000, 12000},
      {"past the thumbnail", claiming, 321, 241, kTooBig, 0, 0},
      {"a screen", claiming, kBoundWidth, kBoundHeight, kTooBig, 0, 0},
      {"cropped to other proportions", kv::samples::HeifCropped(claiming, {16000}, {6000}), 120, 90, kTooBig, 0, 0},
      {"a primary that may be decoded", thumbed, 120, 90, "", 1600, 1200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const kv::ForeignPicture decoded = Decode(c.heif, c.boundWidth, c.boundHeight);
    EXPECT_EQ(decoded.problem, c.problem);
    if (*c.problem) continue;
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    const QImage shown = ImageOf(decoded);
    // From the thumbnail, reduced to the view: red on the left, blue on the right.
    EXPECT_LE(shown.width(), 320);
    EXPECT_GT(qRed(shown.pixel(shown.width() / 8, shown.height() / 2)), 150);
    EXPECT_GT(qBlue(shown.pixel(shown.width() * 7 / 8, shown.height() / 2)), 150);
  }
}

// Dropped, such a picture shows in the thumbnail view and its size beside
// it; the preview asks for the primary, which is refused with a message
// while the picture of the thumbnail view stays in it.
TEST_F(HeifPicturesTest, APictureShownFromItsThumbnailIsDecodedWholeOnlyForThePreview) {
  const QByteArray thumbed = Encoded(Halves(1600, 1200), {"-q", "80", "-t", "320"}, "thumbed.heic");
  ASSERT_FALSE(thumbed.isEmpty());
  panel_->SetPrefsAllTypes(true);
  panel_->SetPrefsForcePreView(true);
  const QString claiming = Write("claiming.heic", ClaimingPrimary(thumbed, 1600, 1200, 16000, 12000));
  Drop({claiming});
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  EXPECT_EQ(Find<QLabel>("lbDim")->text(), "16000 x 12000");
  const QImage held = Find<TkvPictureView>("imFileInfo")->Picture();
  EXPECT_EQ(held.size(), QSize(120, 90));
  EXPECT_EQ(Find<TkvPictureView>("imThumb")->Picture().size(), QSize(120, 90));
  EXPECT_EQ(Previewed().size(), QSize(120, 90));
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0],
            "\"claiming.heic\" cannot be shown as a picture: it needs more memory to decode than this "
            "program allows.");

  // One its primary may be decoded for shows whole in the preview.
  messages_.clear();
  Drop({Write("thumbed.heic", thumbed)});
  EXPECT_EQ(Find<TkvPictureView>("imFileInfo")->Picture().size(), QSize(120, 90));
  EXPECT_EQ(Previewed().size(), kv::FitPicture(QSize(1600, 1200), QRect(QPoint(), panel_->screen()->size())).size());
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

// A crop shows few pixels of a coded picture that is decoded whole: the
// coded size, not the crop's, is held to the memory a picture may take.
TEST_F(HeifPicturesTest, ACroppedPictureIsHeldToTheMemoryOfItsCodedSize) {
  QByteArray heif = Encoded(Halves(64, 48), {"-q", "80"}, "claiming.heic");
  // The grid's own size, after its tile's, made to claim 15000 x 15000.
  const qsizetype ispe = heif.indexOf(QByteArray("ispe\0\0\0\0\0\0\0\x40\0\0\0\x30", 16));
  ASSERT_GT(ispe, 0);
  heif.replace(ispe + 8, 8, QByteArray("\0\0\x3A\x98\0\0\x3A\x98", 8));
  const QByteArray cropped = kv::samples::HeifCropped(heif, {10}, {10});
  const kv::ForeignPicture decoded = Decode(cropped, kBoundWidth, kBoundHeight);
  EXPECT_EQ(decoded.problem, "it needs more memory to decode than this program allows");
}

// Deeper samples and alpha are libheif's to convert; those pictures come whole
// from the decoder and are reduced as before.
TEST_F(HeifPicturesTest, TenBitAndAlphaPicturesTakeTheFullConversionAndShow) {
  QImage alpha = Stripes(800, 600).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 800; ++x) alpha.setPixel(x, y, qRgba(0, 0, 0, 0));
  const NamedFile cases[] = {
      // The AV1 encoder of Debian 12 stops on 10-bit pictures; x265 makes them.
      {"ten-bit.heic",
       Encoded(kv::samples::SmoothPicture(800, 600).convertToFormat(QImage::Format_RGBX64), {"-b", "10"}, "ten.heic")},
      {"alpha.heic", Encoded(alpha, {"-q", "80"}, "alpha.heic")},
  };
  panel_->SetPrefsAllTypes(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.isEmpty());
    const kv::ForeignPicture decoded = Decode(c.bytes, kBoundWidth, kBoundHeight);
    ASSERT_TRUE(decoded.problem.empty()) << decoded.problem;
    EXPECT_EQ(decoded.rgbaWidth, 800);
    EXPECT_EQ(decoded.rgbaHeight, 600);

    messages_.clear();
    Drop({Write(QString::fromLatin1(c.name), c.bytes)});
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    EXPECT_EQ(Find<QLabel>("lbDim")->text(), "800 x 600");
    const QImage shown = Find<TkvPictureView>("imFileInfo")->Picture();
    ASSERT_FALSE(shown.isNull());
    EXPECT_NEAR(double(shown.width()) / shown.height(), 800.0 / 600.0, 0.02);
    // Colours of the picture, not a blank.
    EXPECT_NE(shown.pixel(shown.width() / 8, shown.height() * 7 / 8), shown.pixel(shown.width() * 7 / 8, shown.height() * 7 / 8));
  }
}

// Coded data cut short or changed where only the decoder reads it: a message
// naming the file, or a picture, and never a crash.
TEST_F(HeifPicturesTest, DamagedCodedDataGivesAMessageOrAPicture) {
  const QByteArray heif = Encoded(Stripes(1600, 1200), {"-q", "60"}, "damaged.heic");
  ASSERT_GT(heif.size(), 4000);
  QByteArray flipped = heif;
  for (qsizetype at = heif.size() / 2; at < heif.size(); at += 97) flipped[at] = char(~flipped[at]);
  const struct {
    const char* name;
    QByteArray bytes;
    bool messageOnly;
  } cases[] = {
      {"half.heic", heif.left(heif.size() / 2), true},
      {"one byte short.heic", heif.left(heif.size() - 1), true},
      {"flipped.heic", flipped, false},
  };
  panel_->SetPrefsAllTypes(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    Drop({Write(QString::fromLatin1(c.name), c.bytes)});
    const bool pictureShown = !Find<TkvPictureView>("imFileInfo")->Picture().isNull();
    if (c.messageOnly || !pictureShown) {
      ASSERT_EQ(messages_.size(), 1);
      EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("\"%1\" cannot be shown as a picture: ").arg(c.name)))
          << messages_[0].toStdString();
      EXPECT_FALSE(pictureShown);
    }
  }
}

}  // namespace
