// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/Caption.h"

#include <QLabel>

#include "common/widgets/PlainText.h"
#include "common/widgets/Theme.h"

namespace kv {

// Builds a bold, accent-coloured label, changing copies of its font and palette and setting them
// back so its other attributes stay; a non-null parent owns the label, otherwise the caller must.
QLabel* MakeCaption(QWidget* parent, const char* objectName, const QString& text) {
  auto* caption = Plain(new QLabel(parent));
  caption->setText(text);
  caption->setObjectName(QString::fromLatin1(objectName));
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  QPalette pal = caption->palette();
  pal.setColor(QPalette::WindowText, AccentColor());
  caption->setPalette(pal);
  return caption;
}

}  // namespace kv
