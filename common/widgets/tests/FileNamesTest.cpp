// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/FileNames.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace {

struct Case {
  const char* what;
  QByteArray bytes;
  QString shown;
};

// Whatever a name's bytes, they come back whole; valid UTF-8 reads as Qt reads it.
TEST(FileNames, KeepEveryNamesBytesAndShowStrayBytesAsReplacements) {
  const QString r(QChar(0xFFFD));
  const Case cases[] = {
      {"ASCII", "/tmp/a b.jpg", "/tmp/a b.jpg"},
      {"UTF-8 of all lengths", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB7", QString::fromUtf8("été € 📷")},
      {"Latin-1", "\xE9t\xE9.jpg", r + "t" + r + ".jpg"},
      {"a lead byte cut short", "a\xE2\x82", "a" + r + r},
      {"an overlong slash", "\xC0\xAF", r + r},
      {"a surrogate in UTF-8", "\xED\xB2\x80", r + r + r},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"a stray continuation byte beside a pair", "\xF0\x9F\x93\xB7\x80", QString::fromUtf8("📷") + r},
      {"a replacement character itself", "\xEF\xBF\xBD", r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = kv::FileNameFromBytes(c.bytes);
    EXPECT_EQ(kv::FileNameBytes(name), c.bytes);
    EXPECT_EQ(kv::ShownFileName(name), c.shown);
    if (QString::fromUtf8(c.bytes).toUtf8() == c.bytes) {
      EXPECT_EQ(name, QString::fromUtf8(c.bytes));
    }
  }
}

TEST(FileNames, TakeALocalFilesBytesFromItsAddress) {
  const QByteArray bytes("/tmp/\xE9t\xE9 100%.jpg");
  EXPECT_EQ(kv::FileNameBytes(kv::LocalFileName(QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/")))), bytes);
  const QString plain = QString::fromUtf8("/tmp/Été à Kiel #1?.jpg");
  EXPECT_EQ(kv::LocalFileName(QUrl::fromLocalFile(plain)), plain);
  EXPECT_EQ(kv::LocalFileName(QUrl("file://server/share/a.jpg")), QUrl("file://server/share/a.jpg").toLocalFile());
  EXPECT_EQ(kv::LocalFileName(QUrl("http://example.org/a.jpg")), QString());
}

}  // namespace
