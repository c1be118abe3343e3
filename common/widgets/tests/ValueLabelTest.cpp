// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ValueLabel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>

namespace {

// A value from a file's name or metadata is shown as it is, never as markup,
// and a screen reader hears it after the label's fixed name.
TEST(ShowValueTest, ShowsTheValueAsPlainTextAndDescribesTheLabelWithIt) {
  QLabel label;
  label.setAccessibleName(QStringLiteral("Picture name"));
  QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(&label);
  for (const QString& value : {QStringLiteral("<b>holiday</b> & more.jpg"), QStringLiteral("3600"), QString()}) {
    SCOPED_TRACE(value.toStdString());
    kv::ShowValue(&label, value);
    EXPECT_EQ(label.text(), value);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(a11y->text(QAccessible::Name), "Picture name");
    EXPECT_EQ(a11y->text(QAccessible::Description), value);
  }
}

// Among a file's details a screen reader meets each label on its own: the
// value is part of the name, and an empty label is heard by its caption.
TEST(ShowValueTest, CaptionedLabelCarriesTheValueInItsName) {
  QLabel label;
  kv::CaptionValueLabel(&label, QStringLiteral("File date"));
  QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(&label);
  EXPECT_EQ(a11y->text(QAccessible::Name), "File date");
  kv::ShowCaptionedValue(&label, QStringLiteral("<i>15 Dec 2026</i>"));
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
  EXPECT_EQ(a11y->text(QAccessible::Name), "File date: <i>15 Dec 2026</i>");
  EXPECT_EQ(a11y->text(QAccessible::Description), "<i>15 Dec 2026</i>");
  kv::ShowCaptionedValue(&label, {});
  EXPECT_EQ(a11y->text(QAccessible::Name), "File date");
}

}  // namespace
