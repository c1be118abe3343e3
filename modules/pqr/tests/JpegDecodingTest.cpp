// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG decode path against files that change under it, frames that
// claim more memory than the picture would take, crowds of segments and
// data cut short: each gives a picture or a message, never a crash or a
// decoder run away with memory or time.
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "modules/pqr/JpegStream.h"
#include "modules/pqr/PictureDecoder.h"
#include "modules/pqr/PictureView.h"
#include "modules/pqr/core/JpegLayout.h"
#include "modules/pqr/samples/FormatSamples.h"
#include "modules/pqr/samples/JpegSamples.h"
#include "modules/pqr/tests/PanelFixture.h"

namespace {

using kv::samples::FlatJpeg;
using kv::samples::JpegScans;

kv::version::MemorySource SourceOf(const QByteArray& bytes) {
  return kv::version::MemorySource(
      kv::version::Bytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
}

kv::JpegLayout LayoutOf(const QByteArray& bytes) {
  auto source = SourceOf(bytes);
  return kv::ReadJpegLayout(source, kv::kMaxJpegScans);
}

// A source that counts the bytes read from it.
class CountingSource final : public kv::version::ByteSource {
 public:
  explicit CountingSource(kv::version::ByteSource& inner) : inner_(inner) {}
  std::uint64_t Size() const override { return inner_.Size(); }
  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length) override {
    read += length;
    return inner_.Read(offset, length);
  }
  std::uint64_t read = 0;

 private:
  kv::version::ByteSource& inner_;
};

// A lossy WebP of the simple kind whose frame header claims width x height.
QByteArray LossyWebPClaiming(quint16 width, quint16 height) {
  QByteArray webp = kv::samples::PictureAs(kv::samples::PatternPicture(64, 48), "webp");
  if (webp.mid(12, 4) != "VP8 ") return {};
  webp[26] = char(width & 0xFF);
  webp[27] = char(width >> 8);
  webp[28] = char(height & 0xFF);
  webp[29] = char(height >> 8);
  return webp;
}

const QString kOverMemory = QStringLiteral("it would take more than 256 MB of memory to decode");

TEST(JpegLayout, CoefficientsAreCountedForEveryFrameThatComesInSeveralScans) {
  const struct {
    const char* name;
    QByteArray jpeg;
    std::uint64_t bytes;
  } rows[] = {
      // 1975 x 1975 blocks a component, 128 bytes a block
      {"progressive 15800", FlatJpeg(15800, 15800, JpegScans::Progressive, 3, false), 3ull * 1975 * 1975 * 128},
      {"progressive CMYK 15800", FlatJpeg(15800, 15800, JpegScans::Progressive, 4, false), 4ull * 1975 * 1975 * 128},
      {"baseline one scan a component", FlatJpeg(64, 48, JpegScans::OneByOne), 3ull * 8 * 6 * 128},
      {"baseline interleaved", FlatJpeg(15800, 15800, JpegScans::Interleaved, 3, false), 0},
      // 4:2:0: luma 76 x 50 blocks (rounded up to its 2 x 2 sampling), chroma 38 x 25 each
      {"Qt's progressive 600 x 400",
       kv::samples::JpegWith(kv::samples::PatternPicture(600, 400), {}, true), (76ull * 50 + 2 * 38 * 25) * 128},
      {"Qt's baseline", kv::samples::JpegWith(kv::samples::PatternPicture(600, 400)), 0},
  };
  for (const auto& row : rows) EXPECT_EQ(kv::JpegCoefficientBytes(LayoutOf(row.jpeg)), row.bytes) << row.name;
}

TEST(JpegLayout, CountsTheScansOfAJpeg) {
  QByteArray many = kv::samples::JpegWith(kv::samples::PatternPicture(64, 48), {}, true);
  many.chop(2);
  for (int i = 0; i < 5000; ++i) many.append(QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x01\x01\x00\x00", 11));
  many.append("\xFF\xD9", 2);
  const int progressive = LayoutOf(kv::samples::JpegWith(kv::samples::PatternPicture(64, 48), {}, true)).scans;
  EXPECT_GT(progressive, 2);
  EXPECT_LT(progressive, 20);
  EXPECT_EQ(LayoutOf(kv::samples::JpegWith(kv::samples::PatternPicture(64, 48))).scans, 1);
  EXPECT_EQ(LayoutOf(FlatJpeg(64, 48, JpegScans::OneByOne)).scans, 3);
  EXPECT_EQ(LayoutOf(many).scans, kv::kMaxJpegScans + 1);  // counting stops past the limit
  EXPECT_EQ(LayoutOf(QByteArray("\xFF\xD8\xFF\xDA", 4)).scans, 0);
}

TEST(JpegLayout, TellsHowTheDataEnds) {
  const QByteArray whole = kv::samples::JpegWith(kv::samples::PatternPicture(64, 48));
  const struct {
    const char* name;
    QByteArray jpeg;
    kv::JpegPiece::Ending ending;
  } rows[] = {
      {"whole", whole, kv::JpegPiece::Ending::Complete},
      {"with a tail after its end", whole + QByteArray(5000, '\xFF'), kv::JpegPiece::Ending::Complete},
      {"without its end marker", whole.chopped(2), kv::JpegPiece::Ending::CutShort},
      {"cut in its data", kv::samples::CutShortJpeg(), kv::JpegPiece::Ending::CutShort},
      {"cut in a segment", whole.left(30), kv::JpegPiece::Ending::CutShort},
      {"a length of 1", whole.left(2) + QByteArray("\xFF\xE1\x00\x01", 4) + whole.mid(2), kv::JpegPiece::Ending::Broken},
  };
  for (const auto& row : rows) EXPECT_EQ(LayoutOf(row.jpeg).ending, row.ending) << row.name;
}

// The decoder is given every segment it decodes with and none of the
// comments and application segments it would only keep in a list.
TEST(JpegStream, LeavesOutCommentsAndApplicationSegments) {
  const QByteArray plain = kv::samples::JpegWith(kv::samples::PatternPicture(64, 48), {}, true);
  const QByteArray withMetadata = kv::samples::JpegWith(kv::samples::PatternPicture(64, 48), kv::samples::CameraLikeJpeg(), true);
  ASSERT_GT(withMetadata.size(), plain.size() + 1000);
  for (const QByteArray& jpeg : {kv::samples::ManyCommentSegmentsJpeg(1000), withMetadata}) {
    auto source = SourceOf(jpeg);
    TkvJpegStream stream(source);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    QByteArray given;
    for (QByteArray chunk; !(chunk = stream.read(4096)).isEmpty();) given += chunk;
    // Qt's writer puts JFIF's APP0 and nothing else before the frame.
    EXPECT_EQ(given, jpeg == withMetadata ? plain : kv::samples::ManyCommentSegmentsJpeg(0));
  }
}

// A segment the file ends inside is not given: the decoder meets the end of
// the file where the last whole piece ends.
TEST(JpegStream, EndsBeforeASegmentTheFileEndsInside) {
  const QByteArray plain = kv::samples::JpegWith(kv::samples::PatternPicture(64, 48), {}, true);
  const int afterApp0 = 4 + (quint8(plain[4]) << 8 | quint8(plain[5]));
  for (const int cutAt : {afterApp0 + 1, afterApp0 + 3, afterApp0 + 10}) {
    SCOPED_TRACE(cutAt);
    const QByteArray cut = plain.left(cutAt);
    auto source = SourceOf(cut);
    TkvJpegStream stream(source);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    EXPECT_EQ(stream.readAll(), plain.left(afterApp0));
  }
}

TEST(JpegDecoding, AFileOfAnythingElseIsRefusedFromItsFirstBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("zeros.jpg");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(qint64(4) << 30));  // a hole: no disk taken
  file.close();
  kv::version::FileSource fileSource(QFile::encodeName(path).toStdString());
  ASSERT_EQ(fileSource.Size(), std::uint64_t(4) << 30);
  CountingSource counted(fileSource);
  const kv::DecodedPicture decoded = kv::DecodeJpeg(counted, {1920, 1080}, "zeros", kv::kMaxPicturePixels);
  EXPECT_TRUE(decoded.picture.isNull());
  EXPECT_EQ(decoded.problem, "zeros cannot be shown as a picture: it is no JPEG file, or its header is broken.");
  EXPECT_LE(counted.read, 16u);
}

// A decode of the file while another thread cuts it, writes it over with a
// smaller picture and puts it back, round after round.
TEST(JpegDecoding, AFileChangedWhileItIsReadGivesAPictureOrAMessage) {
  QTemporaryDir dir;
  const QString path = dir.filePath("changing.jpg");
  const QByteArray big = kv::samples::JpegWith(kv::samples::GrainyPicture(2400, 1600), {}, true, 95);
  const QByteArray small = kv::samples::JpegWith(kv::samples::PatternPicture(64, 48));
  ASSERT_GT(big.size(), 1 << 20);
  kv::samples::WriteFile(path, big);
  std::atomic<bool> done = false;
  std::thread changer([&] {
    const QByteArray name = QFile::encodeName(path);
    for (int round = 0; !done; ++round) {
      const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) continue;
      switch (round % 3) {
        case 0: EXPECT_EQ(::ftruncate(fd, big.size() / (2 + round % 7)), 0); break;
        case 1:
          EXPECT_EQ(::ftruncate(fd, 0), 0);
          EXPECT_EQ(::write(fd, small.constData(), size_t(small.size())), small.size());
          break;
        default: EXPECT_EQ(::write(fd, big.constData(), size_t(big.size())), big.size()); break;
      }
      ::close(fd);
      std::this_thread::sleep_for(std::chrono::microseconds(200 * (round % 5)));
    }
  });
  int pictures = 0, messages = 0;
  for (int round = 0; round < 60; ++round) {
    const kv::DecodedPicture decoded = kv::DecodePicture(path, {640, 480});
    EXPECT_NE(decoded.picture.isNull(), decoded.problem.isEmpty()) << decoded.problem.toStdString();
    (decoded.picture.isNull() ? messages : pictures)++;
  }
  done = true;
  changer.join();
  EXPECT_GT(messages, 0);  // the changes were seen at all
}

class JpegPanelTest : public PicturePanelTest {
 protected:
  bool Shown() const {
    return !Find<QLabel>("lbDim")->text().isEmpty() && !Find<TkvPictureView>("imFileInfo")->Picture().isNull();
  }
};

TEST_F(JpegPanelTest, AFrameWhoseDecodingWouldTakeTooMuchMemoryIsRefusedUndecoded) {
  const struct {
    const char* name;
    QByteArray jpeg;
    bool shown;
  } rows[] = {
      {"progressive 15800.jpg", kv::samples::HugeFrameProgressiveJpeg(), false},
      {"progressive CMYK 15800.jpg", kv::samples::HugeFrameProgressiveJpeg(4), false},
      {"one scan a component 12000.jpg", FlatJpeg(12000, 12000, JpegScans::OneByOne, 3, false), false},
      // 144 MB of coefficients and the picture at a quarter
      {"progressive 6000 x 4000.jpg", FlatJpeg(6000, 4000, JpegScans::Progressive), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    messages_.clear();
    Drop({Write(QString::fromLatin1(row.name), row.jpeg)});
    EXPECT_EQ(Shown(), row.shown);
    if (row.shown) {
      EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    } else {
      ASSERT_EQ(messages_.size(), 1);
      EXPECT_EQ(messages_[0], QStringLiteral("\"%1\" cannot be shown as a picture: %2.").arg(row.name, kOverMemory));
    }
  }
}

// A raw file's preview goes the same way.
TEST(JpegDecoding, AnEmbeddedPictureWhoseDecodingWouldTakeTooMuchMemoryIsRefused) {
  const kv::DecodedPicture decoded =
      kv::DecodeJpegBytes(kv::samples::HugeFrameProgressiveJpeg(), {1920, 1080}, kv::kMaxPicturePixels);
  EXPECT_TRUE(decoded.picture.isNull());
  EXPECT_TRUE(decoded.problem.endsWith(kOverMemory + ".")) << decoded.problem.toStdString();
}

TEST_F(JpegPanelTest, EveryPluginTypeOverTheMemoryLimitGetsTheSameReason) {
  panel_->SetPrefsAllTypes(true);
  const NamedFile rows[] = {
      {"claims 15000.png", kv::samples::PngClaiming(15000, 15000)},
      {"claims 15000.webp", kv::samples::WebPClaiming(15000, 15000)},
      {"frame claims 15000.webp", LossyWebPClaiming(15000, 15000)},
      {"claims 15000.tif", kv::samples::TiffClaiming(15000, 15000)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    messages_.clear();
    Drop({Write(QString::fromLatin1(row.name), row.bytes)});
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_EQ(messages_[0], QStringLiteral("\"%1\" cannot be shown as a picture: %2.").arg(row.name, kOverMemory));
    EXPECT_EQ(Find<QLabel>("lbDim")->text(), "");
  }
}

TEST_F(JpegPanelTest, ACutShortPictureShowsWhatCouldBeReadAndSaysSo) {
  Drop({Write("cut.jpg", kv::samples::CutShortJpeg())});
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Find<QLabel>("lbDim")->text(), "640 x 480");
  EXPECT_EQ(messages_,
            QStringList{"\"cut.jpg\": its picture data is cut short; the part that could be read is shown."});
}

TEST_F(JpegPanelTest, APictureWithACrowdOfCommentsShowsAtOnce) {
  QElapsedTimer clock;
  clock.start();
  Drop({Write("comments.jpg", kv::samples::ManyCommentSegmentsJpeg(200'000))});
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  // Kept in a list walked for each, the comments held the decoder for half a minute.
  EXPECT_LT(clock.elapsed(), 10000);
}

// A file of zeros of 4 GB under a JPEG's name is refused from its first
// bytes, none of the rest read into memory.
TEST_F(JpegPanelTest, AHugeFileOfZerosIsRefusedUnread) {
  const QString path = Path("zeros.jpg");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(qint64(4) << 30));  // a hole: no disk taken
  file.close();
  auto peakResident = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
  };
  const qint64 before = peakResident();
  Drop({path});
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].startsWith("\"zeros.jpg\" cannot be shown as a picture")) << messages_[0].toStdString();
  EXPECT_LT(peakResident() - before, qint64(256) << 20);
}

}  // namespace
