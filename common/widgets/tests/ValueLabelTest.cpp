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

}  // namespace
