// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "modules/cia/TfrmCIA.h"

namespace {

// One keystroke in the value field of the shown panel, with the 48 Volume
// units listed: a digit typed or taken back in turn, through the field's key
// filter, until the result list holds the new lines. Arg 0 types after a short
// value, arg 1 at the end of a value of 3999 characters (the field takes 4000),
// arg 2 in the digits of 1.5e300, whose lines run to 400 characters with two
// decimals.
// Arg 3 is arg 0 with the repaint the keystroke queues.
void BM_CiaValueKeystroke(benchmark::State& state) {
  TfrmCIA panel;
  panel.InitModule();
  panel.resize(402, 394);
  panel.show();
  auto* family = panel.findChild<QComboBox*>("cbMain");
  auto* unit = panel.findChild<QComboBox*>("cbSub");
  auto* value = panel.findChild<QLineEdit*>("nseValue");
  family->setCurrentIndex(family->findText("Volume"));
  unit->setCurrentIndex(unit->findText("Liters"));
  const QString start[] = {QStringLiteral("1234.5678"), "1234." + QString(3994, '5'),
                           QStringLiteral("1.5e300"), QStringLiteral("1234.5678")};
  const QString& text = start[state.range(0)];
  const bool repaint = state.range(0) == 3;
  value->setText(text);
  value->setCursorPosition(text.contains('e') ? text.indexOf('e') : text.size());
  QApplication::processEvents();
  bool typeDigit = true;
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, typeDigit ? Qt::Key_7 : Qt::Key_Backspace, Qt::NoModifier,
                    typeDigit ? QStringLiteral("7") : QString());
    QApplication::sendEvent(value, &press);
    if (repaint) QApplication::processEvents();
    typeDigit = !typeDigit;
    benchmark::ClobberMemory();
  }
  if (value->text().size() < text.size()) state.SkipWithError("the keystrokes did not reach the field");
  panel.CloseModule();
}
BENCHMARK(BM_CiaValueKeystroke)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
