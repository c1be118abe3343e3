// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/samples/FormatSamples.h"

#include <QBuffer>
#include <QImageWriter>

#include <stdexcept>
#include <string>

#include "modules/pqr/samples/PictureSamples.h"

namespace kv::samples {
namespace {

QByteArray BigEndian32(quint32 v) {
  const char bytes[] = {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
  return QByteArray(bytes, 4);
}
QByteArray LittleEndian(quint32 v, int bytes) {
  QByteArray out;
  for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xFF));
  return out;
}

quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= quint8(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// An ISO box: its length, its type and its body; a full box has its version and flags in its body.
QByteArray Box(const char* type, const QByteArray& body) {
  return BigEndian32(quint32(8 + body.size())) + QByteArray(type, 4) + body;
}

}  // namespace

QByteArray PictureAs(const QImage& picture, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(picture)) throw std::runtime_error(std::string("cannot write ") + format + ": the image plugin is missing");
  return bytes;
}

QByteArray PngClaiming(quint32 width, quint32 height) {
  QByteArray png = PictureAs(PatternPicture(64, 48), "png");
  // Signature, IHDR's length and type, then its width and height; its checksum covers type and data.
  png.replace(16, 8, BigEndian32(width) + BigEndian32(height));
  png.replace(29, 4, BigEndian32(Crc32(png.mid(12, 17))));
  return png;
}

QByteArray WebPClaiming(quint32 width, quint32 height) {
  const QByteArray frame = PictureAs(PatternPicture(64, 48), "webp").mid(12);
  const QByteArray vp8x = QByteArray("VP8X", 4) + LittleEndian(10, 4) + LittleEndian(0, 4) +
                          LittleEndian(width - 1, 3) + LittleEndian(height - 1, 3);
  const QByteArray body = QByteArray("WEBP", 4) + vp8x + frame;
  return QByteArray("RIFF", 4) + LittleEndian(quint32(body.size()), 4) + body;
}

QByteArray TiffClaiming(quint32 width, quint32 height) {
  QByteArray tiff = PictureAs(PatternPicture(64, 48), "tiff");
  if (!tiff.startsWith("II")) throw std::runtime_error("the TIFF writer wrote big-endian");
  auto u16 = [&tiff](qsizetype at) { return quint16(quint8(tiff[at]) | quint8(tiff[at + 1]) << 8); };
  const qsizetype ifd = qsizetype(u16(4) | quint32(u16(6)) << 16);
  for (int i = 0; i < u16(ifd); ++i) {
    const qsizetype entry = ifd + 2 + 12 * i;
    const quint16 tag = u16(entry);
    if (tag == 256 || tag == 257)  // one LONG in the entry itself
      tiff.replace(entry + 2, 10, LittleEndian(4, 2) + LittleEndian(1, 4) + LittleEndian(tag == 256 ? width : height, 4));
  }
  return tiff;
}

QByteArray HeifClaiming(quint32 width, quint32 height) {
  const QByteArray version0(4, '\0');
  const QByteArray data(64, '\x55');
  const QByteArray ftyp = Box("ftyp", QByteArray("heic", 4) + BigEndian32(0) + QByteArray("mif1heic", 8));
  auto meta = [&](quint32 dataAt) {
    const QByteArray infe = Box("infe", QByteArray("\x02\0\0\0", 4) + QByteArray("\0\x01\0\0hvc1\0", 9));
    const QByteArray iloc = Box("iloc", version0 + QByteArray("\x44\0", 2) + QByteArray("\0\x01\0\x01\0\0\0\x01", 8) +
                                            BigEndian32(dataAt) + BigEndian32(quint32(data.size())));
    const QByteArray ipco = Box("ipco", Box("ispe", version0 + BigEndian32(width) + BigEndian32(height)));
    const QByteArray ipma = Box("ipma", version0 + BigEndian32(1) + QByteArray("\0\x01\x01\x81", 4));
    return Box("meta", version0 + Box("hdlr", version0 + BigEndian32(0) + "pict" + QByteArray(13, '\0')) +
                           Box("pitm", version0 + QByteArray("\0\x01", 2)) +
                           Box("iinf", version0 + QByteArray("\0\x01", 2) + infe) + iloc +
                           Box("iprp", ipco + ipma));
  };
  // The item's data follows the meta box, whose length does not depend on where that is.
  const qsizetype dataAt = ftyp.size() + meta(0).size() + 8;
  return ftyp + meta(quint32(dataAt)) + Box("mdat", data);
}

}  // namespace kv::samples
