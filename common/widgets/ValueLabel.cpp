// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ValueLabel.h"

#include <QLabel>

#include "common/widgets/PlainText.h"

namespace kv {

void ShowValue(QLabel* label, const QString& value) {
  SetPlainText(label, value);  // values may be names from files
  label->setAccessibleDescription(value);
}

}  // namespace kv
