// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ValueStrip.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

#include "common/widgets/ClickLabel.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"
#include "common/widgets/Theme.h"

namespace kv {
namespace {
QString Tr(const char* text) { return QCoreApplication::translate("ValueStrip", text); }
}  // namespace

TdpNumSpinEdit* MakeValueEntry(QWidget* strip) {
  auto* entry = new TdpNumSpinEdit(strip);
  entry->setObjectName("nseValue");
  entry->setAccessibleName(Tr("Value"));
  entry->setMaxLength(4000);
  entry->SetAllowDecComma(true);
  entry->SetAllowDecPoint(true);
  entry->SetAllowNegValue(true);
  entry->PlaceUpDown();
  entry->UD()->hide();
  entry->clear();
  UseFieldColours(entry);
  entry->lower();
  // Digits and separators need no shaping; skipping it keeps a keystroke in a
  // value of thousands of characters quick.
  QFont font = entry->font();
  font.setStyleStrategy(QFont::PreferNoShaping);
  entry->setFont(font);
  return entry;
}

QPushButton* MakeClearButton(QWidget* strip) {
  auto* button = new QPushButton(QStringLiteral("C"), strip);
  button->setObjectName("btClear");
  button->setGeometry(0, 0, 21, 21);
  button->setAccessibleName(Tr("Clear"));
  return button;
}

FixedDecimalsSwitch MakeFixedDecimals(QWidget* strip) {
  auto* box = new QCheckBox(strip);
  box->setObjectName("cxFixDec");
  box->setChecked(true);
  box->setGeometry(5, 25, 15, 17);
  box->setAccessibleName(Tr("Fixed Decimals"));
  auto* label = new TkvClickLabel(Tr("Fixed Decimals"), strip);
  label->setObjectName("lbFixDec");
  label->move(box->x() + 17, box->y() + 2);
  label->adjustSize();
  label->setBuddy(box);
  return {box, label};
}

}  // namespace kv
