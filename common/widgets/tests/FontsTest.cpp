// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/Fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>

namespace {

// Each face the windows are drawn in comes out as a family this machine has
// (the stand-ins are installed with the program), so no font lookup falls
// back to a search of all fonts; a family without stand-ins is left as named.
TEST(InstalledFamilyTest, DesignFacesComeOutInstalled) {
  const QStringList installed = QFontDatabase::families();
  for (const char* face : {"Tahoma", "MS Sans Serif", "Courier New", "Comic Sans MS"}) {
    SCOPED_TRACE(face);
    const QString family = kv::InstalledFamily(QString::fromLatin1(face));
    EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive)) << family.toStdString();
    if (!installed.contains(QString::fromLatin1(face), Qt::CaseInsensitive)) {
      EXPECT_NE(family, QString::fromLatin1(face));
    }
  }
  EXPECT_EQ(kv::InstalledFamily(QStringLiteral("No Such Face 42")), "No Such Face 42");
}

}  // namespace
