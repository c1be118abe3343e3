// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/samples/StressFiles.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

#include "modules/pqr/samples/FormatSamples.h"
#include "modules/pqr/samples/JpegSamples.h"
#include "modules/pqr/samples/PictureSamples.h"

namespace kv::samples {
namespace {

constexpr std::size_t kSegmentPayload = 65533;
constexpr std::uint16_t kMakerNoteTag = 0x927C;

bool Full(StressScale scale) { return scale == StressScale::Full; }

// A picture with nothing but bands of grey, made without a full-colour copy.
QImage GreyBands(int width, int height) {
  QImage grey(width, height, QImage::Format_Grayscale8);
  for (int y = 0; y < height; ++y) memset(grey.scanLine(y), (y / 40) % 256, static_cast<std::size_t>(width));
  return grey;
}

Jpeg KeywordsJpeg(StressScale scale) {
  Jpeg meta = CameraLikeJpeg();
  const int keywords = Full(scale) ? 90'908 : 909;
  meta.iptc.clear();
  for (int i = 0; i < keywords; ++i) {
    // "k" and five digits: 16 segments of them each stay within a segment's 64 KB.
    const std::string number = std::to_string(i);
    meta.iptc.push_back({2, 25, "k" + std::string(5 - std::min<std::size_t>(5, number.size()), '0') + number});
  }
  meta.iptcSegments = 16;
  return meta;
}

// A Canon maker note as a plain directory of n entries, each a long, and
// padding after it up to size bytes.
Bytes MakerNote(std::size_t entries, std::size_t size) {
  Bytes note;
  auto put16 = [&note](std::uint32_t v) { note.insert(note.end(), {std::uint8_t(v >> 8), std::uint8_t(v)}); };
  auto put32 = [&put16](std::uint32_t v) { put16(v >> 16), put16(v & 0xFFFF); };
  put16(static_cast<std::uint32_t>(entries));
  for (std::size_t i = 0; i < entries; ++i) {
    put16(static_cast<std::uint32_t>(1 + i));
    put16(4);
    put32(1);
    put32(static_cast<std::uint32_t>(i));
  }
  put32(0);
  note.resize(std::max(note.size(), size));
  return note;
}

// The reader takes at most 256 entries a directory (more is a damaged one),
// and the maker note fills what the EXIF segment leaves.
Jpeg MakerNoteJpeg(StressScale scale) {
  constexpr std::size_t kEntries = 256;
  Jpeg meta = CameraLikeJpeg();
  Entry* note = nullptr;
  for (Entry& entry : meta.exif->photo)
    if (entry.tag == kMakerNoteTag) note = &entry;
  if (!note) throw std::logic_error("the camera sample has no maker note");
  auto fill = [&](std::size_t size) { *note = Undefined(kMakerNoteTag, MakerNote(kEntries, size)); };
  fill(0);
  if (!Full(scale)) return meta;
  // "Exif\0\0" and the TIFF structure in one segment.
  std::size_t size = kSegmentPayload - 6 - TiffBytes(*meta.exif).size() + note->value.size();
  for (fill(size); 6 + TiffBytes(*meta.exif).size() > kSegmentPayload; fill(--size)) {
  }
  return meta;
}

Jpeg CommentJpeg(StressScale scale) {
  Jpeg meta = CameraLikeJpeg();
  std::string comment;
  const std::size_t length = Full(scale) ? 60'000 : 600;
  while (comment.size() < length) comment += "A long comment = words and <b>more</b> words; ";
  comment.resize(length);
  meta.comment = comment;
  return meta;
}

QByteArray Bitmap30000() {
  QByteArray bytes("BM", 2);
  auto put32 = [&bytes](quint32 v) {
    for (int i = 0; i < 4; ++i) bytes.append(char((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&bytes](quint16 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
  put32(54 + 3u * 30'000 * 30'000);  // the file size the header claims
  put32(0);
  put32(54);
  put32(40);
  put32(30'000);
  put32(30'000);
  put16(1);
  put16(24);
  for (int i = 0; i < 6; ++i) put32(0);
  return bytes.append(4096, '\x5A');
}

}  // namespace

std::vector<StressFile> WriteStressFiles(const QString& folder, StressScale scale) {
  const QDir dir(folder);
  std::vector<StressFile> files;
  auto write = [&](const char* name, const QByteArray& bytes, bool shown = true) {
    WriteFile(dir.filePath(QString::fromLatin1(name)), bytes);
    files.push_back({dir.filePath(QString::fromLatin1(name)), shown});
  };
  const QImage small = Full(scale) ? PatternPicture(640, 480) : PatternPicture(64, 48);
  write("iptc-keywords.jpg", JpegWith(small, KeywordsJpeg(scale)));
  write("exif-65535.jpg", JpegWithSegments(small, CrowdedDirectoryJpeg(65535)));
  write("maker-note-limit.jpg", JpegWith(small, MakerNoteJpeg(scale)));
  write("comment-60k.jpg", JpegWith(small, CommentJpeg(scale)));
  write("progressive-24mp.jpg",
        JpegWith(Full(scale) ? PatternPicture(6000, 4000) : PatternPicture(600, 400), CameraLikeJpeg(), true));
  write("huge-96mp.jpg", JpegWith(Full(scale) ? GreyBands(12000, 8000) : GreyBands(1200, 800), Jpeg{}, false, 50));
  write("bitmap-30000.bmp", Bitmap30000(), false);
  write("png-100000.png", PngClaiming(100'000, 100'000), false);
  write("webp-canvas.webp", WebPClaiming(1u << 24, 1u << 24), false);
  write("tiff-100000.tif", TiffClaiming(100'000, 100'000), false);
  write("heif-100000.heic", HeifClaiming(100'000, 100'000), false);

  write("huge-frame.jpg", HugeFrameProgressiveJpeg(), false);
  write("comments-200k.jpg", ManyCommentSegmentsJpeg(Full(scale) ? 200'000 : 200, CameraLikeJpeg()));

  // Holes in the files, read back as zeros: made at once, taking no disk.
  const auto lengthen = [&](qint64 size) {
    QFile file(files.back().path);
    if (!file.resize(size)) throw std::runtime_error("cannot lengthen " + file.fileName().toStdString());
  };
  write("tail-300mb.jpg", JpegWith(small, CameraLikeJpeg()));
  lengthen(Full(scale) ? qint64(300) << 20 : qint64(64) << 10);
  write("zeros-4gb.jpg", {}, false);
  lengthen(Full(scale) ? qint64(4) << 30 : qint64(64) << 10);
  const QString raw = dir.filePath(QStringLiteral("raw-500mb.dng"));
  WriteSparseRaw(QFile::encodeName(raw).toStdString(), Full(scale) ? std::uint64_t(500) << 20 : std::uint64_t(64) << 10);
  files.push_back({raw, true});
  return files;
}

}  // namespace kv::samples
