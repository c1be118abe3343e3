// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ValueLabel.h"

#include <QLabel>
#include <QVariant>

#include "common/widgets/PlainText.h"

namespace kv {

void ShowValue(QLabel* label, const QString& value) {
  SetPlainText(label, value);  // values may be names from files
  DescribeValue(label, value);
}

void DescribeValue(QWidget* control, const QString& words) { control->setAccessibleDescription(words); }

namespace {
// The caption is kept as a dynamic property on the label itself, so it lives exactly as long as
// the label.
constexpr char kCaption[] = "valueCaption";
}  // namespace

void CaptionValueLabel(QLabel* label, const QString& caption) {
  label->setProperty(kCaption, caption);
  // Shows the current text again, so the accessible name is complete before the first new value
  // arrives.
  ShowCaptionedValue(label, label->text());
}

void ShowCaptionedValue(QLabel* label, const QString& value) {
  ShowValue(label, value);
  const QString caption = label->property(kCaption).toString();
  // An empty value leaves the caption alone, "File date" and not "File date: ".
  label->setAccessibleName(value.isEmpty() ? caption : caption + QStringLiteral(": ") + value);
}

}  // namespace kv
