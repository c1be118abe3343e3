// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/samples/FormatSamples.h"

#include <QBuffer>
#include <QImageWriter>

#include <stdexcept>
#include <string>

#include "modules/pqr/metadata/samples/SampleHeif.h"
#include "modules/pqr/samples/PictureSamples.h"

namespace kv::samples {
namespace {

// Makes picture files in memory by editing or assembling their bytes. PngClaiming, WebPClaiming
// and TiffClaiming start from a small picture written by Qt and change or add the size fields,
// while HeifClaiming puts every box together itself. HeifTurned and HeifWithColour go through
// WithPrimaryProperty, which inserts bytes into a finished file and so must also mend box lengths,
// property links and item offsets. PNG and HEIF numbers are big-endian, those of WebP and of the
// TIFF edited here little-endian.
QByteArray BigEndian32(quint32 v) {
  const char bytes[] = {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
  return QByteArray(bytes, 4);
}
// Gives the lowest bytes of v, lowest first, and drops the rest: 63 in 3 bytes is 3F 00 00.
QByteArray LittleEndian(quint32 v, int bytes) {
  QByteArray out;
  for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xFF));
  return out;
}

quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= quint8(c);
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only then, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// An ISO box: its length, its type and its body; a full box has its version and flags in its body.
QByteArray Box(const char* type, const QByteArray& body) {
  // The length counts its own 8-byte header, so a body of 1 byte gives 9.
  return BigEndian32(quint32(8 + body.size())) + QByteArray(type, 4) + body;
}

// A size of 0 gives 0, which suits fields iloc leaves out.
quint32 ReadBig(const QByteArray& bytes, qsizetype at, int size) {
  quint32 v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8) | quint8(bytes.at(at + i));
  return v;
}
void WriteBig(QByteArray& bytes, qsizetype at, int size, quint32 v) {
  for (int i = size - 1; i >= 0; --i, v >>= 8) bytes[at + i] = char(v & 0xFF);
}

struct Span {
  qsizetype at = -1;  // where the box starts
  qsizetype size = 0;
  qsizetype body() const { return at + 8; }
  qsizetype end() const { return at + size; }
};

// The first box of that type among the boxes from `from` to `to`.
Span FindBox(const QByteArray& bytes, qsizetype from, qsizetype to, const char* type) {
  for (qsizetype at = from; at + 8 <= to;) {
    const qsizetype size = ReadBig(bytes, at, 4);
    // Refuses the special sizes 0 (up to the end of the file) and 1 (a 64-bit size follows), and
    // makes sure the loop moves forward.
    if (size < 8 || at + size > to) throw std::runtime_error("a box with a size this cannot edit");
    if (bytes.mid(at + 4, 4) == type) return {at, size};
    at += size;
  }
  throw std::runtime_error(std::string("no ") + type + " box");
}

// Adds delta to the file offsets in iloc at or past `from`: the data of items
// stored after the meta box that grows.
void MoveItemData(QByteArray& bytes, Span iloc, qsizetype from, quint32 delta) {
  qsizetype at = iloc.body();
  const int version = quint8(bytes[at]);
  at += 4;
  // Each byte packs two field widths: 0x44 means 4-byte offsets and 4-byte lengths. A width of 0
  // means the field is absent.
  const int offsetSize = quint8(bytes[at]) >> 4, lengthSize = quint8(bytes[at]) & 15;
  const int baseSize = quint8(bytes[at + 1]) >> 4, indexSize = version > 0 ? quint8(bytes[at + 1]) & 15 : 0;
  at += 2;
  const int idSize = version < 2 ? 2 : 4;
  const quint32 items = ReadBig(bytes, at, idSize);
  at += idSize;
  for (quint32 i = 0; i < items; ++i) {
    at += idSize;
    // Only method 0 counts from the start of the file; offsets of the other methods are relative
    // to something else and stay right when the file grows.
    const int method = version > 0 ? ReadBig(bytes, at, 2) & 15 : 0;
    if (version > 0) at += 2;
    at += 2;  // data reference index
    const quint32 base = baseSize ? ReadBig(bytes, at, baseSize) : 0;
    // Extent offsets are added to the base, so with a base other than 0 moving it moves them all.
    // Only with a base of 0 are the offsets themselves changed; doing both would shift the data
    // twice.
    const bool moveBase = method == 0 && base != 0 && base >= from;
    if (moveBase) WriteBig(bytes, at, baseSize, base + delta);
    at += baseSize;
    const quint32 extents = ReadBig(bytes, at, 2);
    at += 2;
    for (quint32 e = 0; e < extents; ++e) {
      at += indexSize;
      const quint32 offset = offsetSize ? ReadBig(bytes, at, offsetSize) : 0;
      if (method == 0 && base == 0 && offset >= from) WriteBig(bytes, at, offsetSize, offset + delta);
      at += offsetSize + lengthSize;
    }
  }
}

// property appended to ipco and tied to the primary item in ipma, essential when asked.
QByteArray WithPrimaryProperty(QByteArray heif, const QByteArray& property, bool essential) {
  const Span meta = FindBox(heif, 0, heif.size(), "meta");
  // meta is a full box: its version and flags take 4 bytes before the first child.
  const qsizetype children = meta.body() + 4;
  const quint32 primary = ReadBig(heif, FindBox(heif, children, meta.end(), "pitm").body() + 4, 2);
  const Span iprp = FindBox(heif, children, meta.end(), "iprp");
  const Span ipco = FindBox(heif, iprp.body(), iprp.end(), "ipco");
  const Span ipma = FindBox(heif, iprp.body(), iprp.end(), "ipma");
  // The insertions at the end work from the back of the file and rely on this order.
  if (ipma.at < ipco.at) throw std::runtime_error("ipma before ipco");
  // Properties are numbered from 1 in their order in ipco: with three there already, the new one
  // is 4.
  int index = 1;
  for (qsizetype at = ipco.body(); at < ipco.end(); at += ReadBig(heif, at, 4)) ++index;
  // The primary item's entry in ipma: its association count and the end of its associations.
  const int ipmaVersion = quint8(heif[ipma.body()]);
  // This flag makes each association two bytes instead of one.
  const bool wide = quint8(heif[ipma.body() + 3]) & 1;
  const int idSize = ipmaVersion < 1 ? 2 : 4;
  qsizetype at = ipma.body() + 8;
  qsizetype countAt = -1;
  for (quint32 e = 0, entries = ReadBig(heif, ipma.body() + 4, 4); e < entries; ++e) {
    const quint32 item = ReadBig(heif, at, idSize);
    const int count = quint8(heif[at + idSize]);
    if (item == primary) countAt = at + idSize;
    // Leaving the loop only after this step puts at just behind the primary item's associations,
    // where the new one goes.
    at += idSize + 1 + count * (wide ? 2 : 1);
    if (item == primary) break;
  }
  if (countAt < 0) throw std::runtime_error("the primary item has no properties");
  // The top bit marks the property essential and the rest is its number: an essential 4 is 84 in
  // one byte, 80 04 in two.
  const QByteArray association = wide ? QByteArray(1, char((essential ? 0x80 : 0) | (index >> 8))) + char(index & 0xFF)
                                      : QByteArray(1, char((essential ? 0x80 : 0) | index));
  const quint32 grows = quint32(property.size() + association.size());
  // Everything up to the insertions overwrites bytes in place, so the positions found above still
  // hold. Data at or past the old end of meta moves by the full growth.
  MoveItemData(heif, FindBox(heif, children, meta.end(), "iloc"), meta.end(), grows);
  heif[countAt] = char(quint8(heif[countAt]) + 1);
  WriteBig(heif, meta.at, 4, quint32(meta.size) + grows);
  WriteBig(heif, iprp.at, 4, quint32(iprp.size) + grows);
  // ipco grows by the property alone and ipma by the association alone, while meta and iprp
  // enclose both.
  WriteBig(heif, ipco.at, 4, quint32(ipco.size + property.size()));
  WriteBig(heif, ipma.at, 4, quint32(ipma.size + association.size()));
  heif.insert(at, association);  // the later place first
  heif.insert(ipco.end(), property);
  return heif;
}

}  // namespace

QByteArray HeifTurned(const QByteArray& heif, int quarterTurns) {
  // The mask brings any count into 0 to 3, so 5 turns become 1 and -1 becomes 3. Essential, as a
  // reader that skipped the turn would show the picture wrongly.
  return WithPrimaryProperty(heif, Box("irot", QByteArray(1, char(quarterTurns & 3))), true);
}

QByteArray HeifCropped(const QByteArray& heif, Fraction width, Fraction height, Fraction horizontalOffset,
                       Fraction verticalOffset) {
  const Bytes clap = ClapBox(width, height, horizontalOffset, verticalOffset);
  return WithPrimaryProperty(heif, QByteArray(reinterpret_cast<const char*>(clap.data()), qsizetype(clap.size())), true);
}

QByteArray HeifWithColour(const QByteArray& heif, int matrixCoefficients, bool fullRange) {
  // BT.709 primaries and sRGB transfer; only the matrix and the range change the colours decoded.
  const QByteArray nclx = QByteArray("nclx", 4) + QByteArray("\0\x01\0\x0D", 4) +
                          char(matrixCoefficients >> 8) + char(matrixCoefficients & 0xFF) + char(fullRange ? 0x80 : 0);
  return WithPrimaryProperty(heif, Box("colr", nclx), false);
}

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
  // Type and data are 4 + 13 bytes from 12 on, so the checksum sits at 29.
  png.replace(29, 4, BigEndian32(Crc32(png.mid(12, 17))));
  return png;
}

QByteArray WebPClaiming(quint32 width, quint32 height) {
  // Drops the 12 bytes of RIFF header, which is written anew around both chunks.
  const QByteArray frame = PictureAs(PatternPicture(64, 48), "webp").mid(12);
  // The 10 bytes are 4 of flags, all clear, and two sides of 3 bytes stored less one, so 2^24 just
  // fits as FF FF FF.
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
    // The directory starts with a 2-byte count, and its entries take 12 bytes each.
    const qsizetype entry = ifd + 2 + 12 * i;
    const quint16 tag = u16(entry);
    // Type, count and value are all replaced, since a 16-bit type could not hold 100000.
    if (tag == 256 || tag == 257)  // one LONG in the entry itself
      tiff.replace(entry + 2, 10, LittleEndian(4, 2) + LittleEndian(1, 4) + LittleEndian(tag == 256 ? width : height, 4));
  }
  return tiff;
}

QByteArray HeifClaiming(quint32 width, quint32 height) {
  Heif heif;
  heif.properties = {IspeBox(width, height)};
  heif.items = {{1, "hvc1", {1}}};
  const Bytes bytes = HeifBytes(heif);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

}  // namespace kv::samples
