#include "common/widgets/ValueLabel.h"

#include <QLabel>

namespace kv {

void ShowValue(QLabel* label, const QString& value) {
  label->setTextFormat(Qt::PlainText);  // values may be names from files
  label->setText(value);
  label->setAccessibleDescription(value);
}

}  // namespace kv
