// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/Fonts.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>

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

// A box made in its own font builds no pop-up list until it is opened, and
// then measures and lists its items in that font all the same.
TEST(NewComboBoxTest, ListIsBuiltLateInTheBoxFont) {
  QWidget panel;
  QFont large = kv::WindowFont();
  large.setPixelSize(31);
  QComboBox* box = kv::NewComboBox(large, &panel);
  EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr);
  box->addItems({QStringLiteral("Area"), QStringLiteral("Temperature")});
  QComboBox plain(&panel);
  plain.addItems({QStringLiteral("Area"), QStringLiteral("Temperature")});
  EXPECT_GT(box->sizeHint().height(), plain.sizeHint().height() + 10);
  EXPECT_GT(box->sizeHint().width(), plain.sizeHint().width());
  EXPECT_EQ(box->font().pixelSize(), 31);
  EXPECT_EQ(box->view()->font().pixelSize(), 31);
}

}  // namespace
