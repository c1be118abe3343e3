// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/FileNames.h"

#include <QUrl>

#include <sys/stat.h>

namespace kv {
namespace {

constexpr char16_t kEscapedByte = 0xDC00;

// The length of the valid UTF-8 sequence at `at` (1 to 4) and its code point;
// 0 when the bytes there are no such sequence (overlong, a surrogate, past U+10FFFF, cut short).
int Utf8SequenceAt(const QByteArray& bytes, qsizetype at, char32_t& point) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    point = lead;
    return 1;
  }
  const int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                     : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                    : 0;
  if (length == 0 || at + length > bytes.size()) return 0;
  point = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

QString FileNameFromBytes(const QByteArray& bytes) {
  QString name;
  name.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    char32_t point = 0;
    if (const int length = Utf8SequenceAt(bytes, at, point); length > 0) {
      name.append(QString::fromUcs4(&point, 1));
      at += length;
    } else {
      name.append(QChar(char16_t(kEscapedByte + static_cast<unsigned char>(bytes[at]))));
      ++at;
    }
  }
  return name;
}

QByteArray FileNameBytes(const QString& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  qsizetype plainFrom = 0;
  const auto flushPlain = [&](qsizetype to) { bytes.append(name.mid(plainFrom, to - plainFrom).toUtf8()); };
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i].unicode();
    const bool escaped = unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF &&
                         (i == 0 || !name[i - 1].isHighSurrogate());
    if (!escaped) continue;
    flushPlain(i);
    bytes.append(static_cast<char>(unit - kEscapedByte));
    plainFrom = i + 1;
  }
  flushPlain(name.size());
  return bytes;
}

QString ShownFileName(const QString& name) { return QString::fromUtf8(FileNameBytes(name)); }

QString LocalFileName(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  // As QUrl::toLocalFile gives it, but for the bytes of the path: a host
  // named makes a network share's name, "//host/path".
  const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  const QString host = url.host();
  if (host.isEmpty()) return FileNameFromBytes(path);
  return "//" + host + (path.startsWith('/') ? "" : "/") + FileNameFromBytes(path);
}

bool FileExists(const QString& name) {
  struct stat status {};
  return ::stat(FileNameBytes(name).constData(), &status) == 0;
}

}  // namespace kv
