// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/RefusedEntry.h"

#include <QLineEdit>

#include "common/widgets/Theme.h"

namespace kv {

void MarkRefusedEntry(QLineEdit* field, bool refused) {
  QPalette pal = field->palette();
  pal.setColor(QPalette::Base, refused ? AccentColor() : QColor(Qt::white));
  field->setPalette(pal);
}

}  // namespace kv
