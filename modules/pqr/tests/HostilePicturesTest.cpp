// SPDX-License-Identifier: GPL-3.0-or-later
// Broken and hostile files dropped on the picture panel: each gives a clear
// message or the ordinary fallback, and never a hang, a crash or a picture
// decoded far beyond the memory it needs.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "modules/pqr/PictureDecoder.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/metadata/samples/SampleBitmap.h"
#include "modules/pqr/samples/FormatSamples.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

using kv::samples::JpegWith;
using kv::samples::PatternPicture;

// Builds damaged or misleading picture bytes, puts them in files and checks how the panel and the
// JPEG decoding functions take them. The helpers return whole files as byte arrays; a Case pairs
// such content with a file name and an expected outcome, and Expect makes the file, drops it and
// compares the fixture's messages_ with what the panel shows. Messages left from an earlier drop
// would spoil that comparison, so messages_ is cleared before each drop. The PictureDecoder tests
// at the end use no panel and call the kv functions directly on bytes.
QByteArray SmallJpeg() { return JpegWith(PatternPicture(64, 48), kv::samples::CameraLikeJpeg()); }

// The frame header's height and width replaced by those given.
QByteArray WithFrameSize(QByteArray jpeg, quint16 width, quint16 height) {
  // Looks for the baseline frame marker only: a progressive JPEG, whose frame starts with FF C2,
  // normally comes back unchanged.
  const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  if (sof < 0) return jpeg;
  // The marker and the segment length take two bytes each and the sample precision one, so the
  // height starts at offset 5 and the width at 7, high byte first: 4000 is stored as 0F A0.
  jpeg[sof + 5] = char(height >> 8);
  jpeg[sof + 6] = char(height & 0xFF);
  jpeg[sof + 7] = char(width >> 8);
  jpeg[sof + 8] = char(width & 0xFF);
  return jpeg;
}

// A bitmap file header and information header with the values given, and a
// few bytes of pixels.
QByteArray Bitmap(qint32 width, qint32 height, quint32 headerSize, quint32 pixelOffset) {
  QByteArray bytes("BM", 2);
  // Bitmap fields are little-endian. Negative sizes pass through the cast to quint32 with their
  // bits unchanged, so a height of -16 is written as F0 FF FF FF, which marks a top-down bitmap.
  auto put32 = [&bytes](quint32 v) {
    for (int i = 0; i < 4; ++i) bytes.append(char((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&bytes](quint16 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
  // 14 bytes of file header, 40 of information header and 16 of pixels make 70. This stays true
  // whatever sizes the caller claims, so even a 16 x 16 picture, which needs 768 bytes at 24 bits,
  // is cut short.
  put32(70);  // file size
  put32(0);
  put32(pixelOffset);
  put32(headerSize);
  put32(quint32(width));
  put32(quint32(height));
  put16(1);
  put16(24);
  put32(0);  // no compression
  for (int i = 0; i < 5; ++i) put32(0);
  bytes.append(16, '\x7F');
  return bytes;
}

// A progressive JPEG followed by thousands of further scans.
QByteArray ThousandsOfScans() {
  QByteArray jpeg = JpegWith(PatternPicture(64, 48), {}, true);
  // Takes off the end-of-image marker so that the added scans still belong to the picture; the
  // last line puts it back.
  jpeg.chop(2);
  // A complete scan header for one component and a single coefficient, then one byte of coded
  // data. The length is passed because the bytes contain zeros, at which a plain string would end.
  // 5000 of these add just 55,000 bytes, yet each is one more pass over the picture for a decoder.
  const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x01\x01\x00\x00", 11);
  for (int i = 0; i < 5000; ++i) jpeg.append(scan);
  return jpeg.append("\xFF\xD9", 2);
}

// MessageOrShown is for input whose result may rightly go either way, such as a random change that
// happens to hit nothing important.
enum class Outcome { Message, MessageOrShown, Shown };

struct Case {
  const char* name;
  Outcome outcome;
  // Runs inside Expect, once the fixture can give a path. It may also leave the path empty, or put
  // a pipe, folder or link there instead of a file.
  std::function<QString(PicturePanelTest&, const QString& path)> make;  // gives the path to drop
};

class HostilePicturesTest : public PicturePanelTest {
 public:
  QString WriteAt(const QString& path, const QByteArray& bytes) const {
    kv::samples::WriteFile(path, bytes);
    return path;
  }
  // An ASSERT that fails here returns from Expect alone, so the cases after it still run.
  void Expect(const Case& c) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    Drop({c.make(*this, Path(QString::fromLatin1(c.name)))});
    // The size label stands for success: it is expected to be empty when a file is refused.
    const bool shown = !Find<QLabel>("lbDim")->text().isEmpty();
    // Holds for all three outcomes: a failure has to be described by something better than a
    // general text.
    EXPECT_FALSE(messages_.join('\n').contains("Unknown error")) << messages_.join('\n').toStdString();
    switch (c.outcome) {
      case Outcome::Message:
        // Must be an ASSERT, since the next line reads messages_[0].
        ASSERT_EQ(messages_.size(), 1) << messages_.join('\n').toStdString();
        EXPECT_TRUE(messages_[0].contains(QString::fromLatin1(c.name))) << messages_[0].toStdString();
        EXPECT_FALSE(shown);
        break;
      case Outcome::MessageOrShown:
        // A raw file whose metadata states no size may still show its preview.
        EXPECT_TRUE(messages_.size() == 1 || shown || !Find<TkvPictureView>("imFileInfo")->Picture().isNull())
            << messages_.join('\n').toStdString();
        break;
      case Outcome::Shown:
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
        EXPECT_TRUE(shown);
        break;
    }
  }
};

// A case's maker that writes content at the path.
auto Writes(QByteArray content) {
  // The content is captured by value because the maker runs long after Writes has returned. The
  // cast holds because Expect passes its own fixture as t; a maker from here can't be used with
  // another fixture class.
  return [content](PicturePanelTest& t, const QString& path) {
    return static_cast<HostilePicturesTest&>(t).WriteAt(path, content);
  };
}

TEST_F(HostilePicturesTest, EachBrokenFileGivesAMessageOrItsFallback) {
  panel_->SetPrefsAllTypes(true);
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    PatternPicture(20, 20).save(&buffer, "PNG");
  }
  QByteArray bombThumbnail = SmallJpeg();
  {
    kv::samples::Jpeg meta = kv::samples::CameraLikeJpeg();
    const auto& tiny = kv::samples::TinyJpeg();
    // Only the thumbnail inside the Exif data lies about its size. The main picture stays sound,
    // so this case expects it to be shown without a message.
    const QByteArray huge = WithFrameSize(QByteArray(reinterpret_cast<const char*>(tiny.data()), tiny.size()), 65535, 65535);
    meta.exif->thumbnail.assign(huge.begin(), huge.end());
    bombThumbnail = JpegWith(PatternPicture(64, 48), meta);
  }
  // The name's extension counts as well as the content: a good JPEG named .png and a good PNG
  // named .jpg or .avif are expected to be refused.
  const Case cases[] = {
      {"empty.jpg", Outcome::Message, Writes({})},
      {"png renamed.jpg", Outcome::Message, Writes(png)},
      {"notes.jpg", Outcome::Message, Writes("Shopping list: bread, milk\n")},
      {"giant header.jpg", Outcome::Message, Writes(WithFrameSize(JpegWith(PatternPicture(64, 48)), 65535, 65535))},
      {"giant.bmp", Outcome::Message, Writes(Bitmap(100000, 100000, 40, 54))},
      {"beyond limit.bmp", Outcome::Message, Writes(Bitmap(10000, 10000, 40, 54))},
      {"header size.bmp", Outcome::Message, Writes(Bitmap(16, 16, 0xFFFFFFF0u, 54))},
      {"negative.bmp", Outcome::Message, Writes(Bitmap(-16, 16, 40, 54))},
      {"claims 30000 x 30000.bmp", Outcome::Message, Writes(Bitmap(30000, 30000, 40, 54))},
      {"top-down cut short.bmp", Outcome::Message, Writes(Bitmap(16, -16, 40, 54))},
      {"pixels far away.bmp", Outcome::MessageOrShown, Writes(Bitmap(16, 16, 40, 0x7FFFFFF0u))},
      {"many scans.jpg", Outcome::Message, Writes(ThousandsOfScans())},
      // Headers within the size limit over a few bytes of data: the decoder gives up, never tries it all.
      {"lying 15000.png", Outcome::Message, Writes(kv::samples::PngClaiming(15000, 15000))},
      {"lying 15000.webp", Outcome::Message, Writes(kv::samples::WebPClaiming(15000, 15000))},
      {"lying 15000.tif", Outcome::Message, Writes(kv::samples::TiffClaiming(15000, 15000))},
      {"lying 15000.heic", Outcome::MessageOrShown, Writes(kv::samples::HeifClaiming(15000, 15000))},
      {"jpeg named.png", Outcome::Message, Writes(SmallJpeg())},
      {"text named.heic", Outcome::Message, Writes("Shopping list: bread, milk\n")},
      {"png named.avif", Outcome::Message, Writes(png)},
      {"thumbnail bomb.jpg", Outcome::Shown, Writes(bombThumbnail)},
      {"progressive.jpg", Outcome::Shown, Writes(JpegWith(PatternPicture(300, 200), {}, true))},
      {"missing.jpg", Outcome::Message, [](PicturePanelTest&, const QString& path) { return path; }},
      {"pipe.jpg", Outcome::Message,
       [](PicturePanelTest&, const QString& path) {
         // Opening a pipe for reading normally blocks until something opens it for writing, and
         // nothing here does, so a panel that simply opened the path would hang.
         EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return path;
       }},
      {"folder.jpg", Outcome::Message,
       [](PicturePanelTest&, const QString& path) {
         EXPECT_TRUE(QDir().mkpath(path));
         return path;
       }},
      {"zero.jpg", Outcome::Message,
       [](PicturePanelTest&, const QString& path) {
         // Reading /dev/zero never reaches an end, so code that reads a file until it stops would
         // not return.
         EXPECT_TRUE(QFile::link("/dev/zero", path));
         return path;
       }},
  };
  for (const Case& c : cases) Expect(c);
}

// Files whose size the header reader gives up on (stray bytes between
// segments, which the decoder passes) or reads past thousands of segments:
// the size shows all the same.
TEST_F(HostilePicturesTest, APictureTheHeaderReaderGivesUpOnShowsItsSizeWithThePicture) {
  const QByteArray jpeg = SmallJpeg();
  QByteArray manySegments;
  for (int i = 0; i < 5000; ++i) manySegments += QByteArray("\xFF\xFE\x00\x02", 4);
  const NamedFile cases[] = {
      {"stray bytes.jpg", jpeg.left(2) + QByteArray("\x00\x00\x00", 3) + jpeg.mid(2)},
      {"many segments.jpg", jpeg.left(2) + manySegments + jpeg.mid(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    Drop({WriteAt(Path(QString::fromLatin1(c.name)), c.bytes)});
    EXPECT_EQ(Find<QLabel>("lbDim")->text(), "64 x 48");
    EXPECT_TRUE(Find<QLabel>("lbFilesize")->text().endsWith(" KB")) << Find<QLabel>("lbFilesize")->text().toStdString();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
  }
}

// Bitmaps whose header reads but whose pixels do not: a message says in words
// why, and a picture that cannot be shown leaves no pixel size to work with.
TEST_F(HostilePicturesTest, ABitmapThatCannotBeDecodedSaysWhy) {
  kv::samples::Bitmap made;
  made.width = 13;
  made.height = 7;
  made.pixels.assign(13 * 7, 0xFF102030);
  made.bitsPerPixel = 8;
  made.compression = 1;
  std::vector<std::uint8_t> rle = kv::samples::BitmapBytes(made);
  rle.resize(rle[10] | rle[11] << 8);
  const struct {
    const char* name;
    std::vector<std::uint8_t> pixels;
    const char* words;
  } cases[] = {
      {"move past the edge.bmp", {0, 2, 14, 0}, "its compressed pixels run past the edge of the picture"},
      {"rle cut short.bmp", {3, 0}, "the file ends before its compressed pixels do"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    std::vector<std::uint8_t> bytes = rle;
    bytes.insert(bytes.end(), c.pixels.begin(), c.pixels.end());
    Drop({WriteAt(Path(QString::fromLatin1(c.name)),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())))});
    EXPECT_EQ(Find<QLabel>("lbDim")->text(), "");
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_EQ(messages_[0], QStringLiteral("\"%1\" cannot be shown as a picture: %2.").arg(c.name, c.words));
  }
}

QByteArray RepositoryFile(const char* name) {
  QFile file(QStringLiteral(KV_PICTURES_DIR "/formats/") + QString::fromLatin1(name));
  // If the file can't be opened, the result is empty and the size check in the calling test stops
  // it.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// A file of each type cut short and with bytes changed: the changes go where
// headers, directories and boxes live, in a file's first 4 KB.
TEST_F(HostilePicturesTest, TruncatedAndFlippedFilesNeverCrashOrHang) {
  panel_->SetPrefsAllTypes(true);
  const NamedFile sources[] = {
      {"cut.jpg", SmallJpeg()},
      {"cut.png", kv::samples::PictureAs(PatternPicture(64, 48), "png")},
      {"cut 16-bit.png", kv::samples::PictureAs(PatternPicture(64, 48, QImage::Format_RGBA64), "png")},
      {"cut.webp", kv::samples::PictureAs(PatternPicture(64, 48), "webp")},
      {"cut.tif", kv::samples::PictureAs(PatternPicture(64, 48), "tiff")},
      {"cut.heic", RepositoryFile("QuickTime.heic")},
      {"cut.cr3", RepositoryFile("CanonRaw.cr3")},
      {"cut.nef", RepositoryFile("Nikon.nef")},
      {"cut.raf", RepositoryFile("FujiFilm.raf")},
      {"cut.rw2", RepositoryFile("Panasonic.rw2")},
  };
  QRandomGenerator random(1234);
  for (const auto& source : sources) {
    const QByteArray& whole = source.bytes;
    ASSERT_GT(whole.size(), 100) << source.name;
    for (qsizetype length : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(12), qsizetype(30), qsizetype(64),
                             whole.size() / 2, whole.size() - 40, whole.size() - 2}) {
      const QByteArray cut = whole.left(length);
      Expect({source.name, Outcome::MessageOrShown, Writes(cut)});
    }
    for (int round = 0; round < 25; ++round) {
      QByteArray flipped = whole;
      const int span = int(std::min<qsizetype>(flipped.size(), 4096));
      for (int i = 0; i < 8; ++i) flipped[random.bounded(span)] = char(random.bounded(256));
      Expect({source.name, Outcome::MessageOrShown, Writes(flipped)});
    }
  }
}

// The window's metadata job and picture job both read a raw file: from the
// system's one cached copy of the file, neither with a copy of its own.
TEST_F(HostilePicturesTest, ABigRawFileIsShownWithoutACopyOfItInEitherJob) {
  panel_->SetPrefsAllTypes(true);
  const QString path = Path("big.dng");
  kv::samples::WriteSparseRaw(path.toStdString(), 200 * 1024 * 1024);
  const auto kilobytes = [](const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return qint64(0);
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').at(0).toLongLong();
    return qint64(0);
  };
  QFile reset("/proc/self/clear_refs");  // the peak starts again from what is resident now
  if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1 || !reset.flush())
    GTEST_SKIP() << "the peak resident memory cannot be reset here";
  const qint64 before = kilobytes("VmRSS:");
  Drop({path});
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  EXPECT_EQ(Find<QLabel>("lbDim")->text(), "6000 x 4000");
  EXPECT_FALSE(Find<TkvPictureView>("imFileInfo")->Picture().isNull());
  // Generous: one copy would take 200 MB, and each job made one.
  EXPECT_LT((kilobytes("VmHWM:") - before) / 1024, 80);
}

// Cut at any moment while both jobs read it: shown, or a message, never the end of the program.
TEST_F(HostilePicturesTest, ARawFileCutWhileTheWindowReadsItNeverEndsTheProgram) {
  panel_->SetPrefsAllTypes(true);
  QRandomGenerator random(20240517);
  for (int round = 0; round < 40; ++round) {
    const QString path = Path(QStringLiteral("cut%1.dng").arg(round));
    kv::samples::WriteSparseRaw(path.toStdString(), 32 * 1024 * 1024);
    const auto delay = std::chrono::microseconds(random.bounded(2000));
    std::thread cutter([&] {
      std::this_thread::sleep_for(delay);
      EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), round % 2 ? 4096 : 0), 0);
    });
    Drop({path});
    cutter.join();
    WaitForFile();
  }
}

TEST(PictureDecoder, AnEmbeddedThumbnailClaimingAHugeSizeIsRefusedUndecoded) {
  const auto& tiny = kv::samples::TinyJpeg();
  const QByteArray bytes(reinterpret_cast<const char*>(tiny.data()), static_cast<qsizetype>(tiny.size()));
  EXPECT_EQ(kv::DecodeJpegBytes(bytes, {120, 90}, 4'000'000).picture.size(), QSize(16, 12));
  // The frame now claims 16,000,000 pixels, four times the 4,000,000 passed in, while the
  // untouched picture above has 192.
  const kv::DecodedPicture huge = kv::DecodeJpegBytes(WithFrameSize(bytes, 4000, 4000), {120, 90}, 4'000'000);
  EXPECT_TRUE(huge.picture.isNull());
  EXPECT_FALSE(huge.problem.isEmpty());
}

TEST(PictureDecoder, JpegIsDecodedAtTheSmallestScaleThatCoversTheScreen) {
  struct Row {
    QSize picture, bound, decoded;
  };
  // The decoded size has to cover the picture as fitted to the screen, not the screen itself. 6000
  // x 4000 fits 1280 x 1024 as 1280 x 853, so 1500 x 1000 is enough though 1000 is below 1024. For
  // 3840 x 2160 the fit is 3240 x 2160, which half size, 3000 x 2000, would not cover, so it is
  // decoded whole.
  const Row rows[] = {
      {{6000, 4000}, {1280, 1024}, {1500, 1000}},  // 1/4: 1/8 would be narrower than the screen
      {{6000, 4000}, {640, 480}, {750, 500}},
      {{6000, 4000}, {3840, 2160}, {6000, 4000}},
      {{12000, 8000}, {1920, 1080}, {3000, 2000}},
      {{800, 600}, {1920, 1080}, {800, 600}},       // never enlarged, decoded whole
      {{6001, 4001}, {640, 480}, {751, 501}},       // libjpeg rounds up
  };
  for (const Row& r : rows) EXPECT_EQ(kv::JpegDecodeSize(r.picture, r.bound), r.decoded) << r.picture.width();
}

}  // namespace
