// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "modules/tbo/TfrmTBO.h"

namespace {

// From the click to the text shown: the button's handler runs, then the
// posted repaints are drawn.
void ClickAndShow(QPushButton* button) {
  button->click();
  QCoreApplication::processEvents();
}

class ShownPanel {
 public:
  ShownPanel() {
    panel_.InitModule();
    panel_.resize(307, 294);
    panel_.show();
    QCoreApplication::processEvents();
  }
  QPushButton* Button(const char* name) { return panel_.findChild<QPushButton*>(name); }
  template <typename T>
  T* Control(const char* name) {
    return panel_.findChild<T*>(name);
  }

 private:
  TfrmTBO panel_;
};

void BM_TboBetween(benchmark::State& state) {
  ShownPanel panel;
  QPushButton* between = panel.Button("btCalcBtw");
  for (auto _ : state) ClickAndShow(between);
}
BENCHMARK(BM_TboBetween);

// Occasion 2 := occasion 1 + 1 month, then Between: the calendar step included.
void BM_TboOccasionPlusMonths(benchmark::State& state) {
  ShownPanel panel;
  panel.Control<QComboBox>("cbUnits")->setCurrentIndex(5);
  panel.Control<QLineEdit>("nseValue")->setText(QStringLiteral("1"));
  QPushButton* plus = panel.Button("btCalcOcc2");
  for (auto _ : state) ClickAndShow(plus);
}
BENCHMARK(BM_TboOccasionPlusMonths);

// The yardstick: the least a click can do to show seven lines, a button that
// puts fixed text into a bare text box of the same size.
void BM_YardstickClickShowsSevenLines(benchmark::State& state) {
  QWidget window;
  window.resize(307, 294);
  auto* button = new QPushButton(QStringLiteral("Between"), &window);
  auto* text = new QTextEdit(&window);
  text->setGeometry(0, 100, 307, 194);
  const QString lines = QStringLiteral(
      "31,622,400.00 seconds \n527,040.00 minutes \n8,784.00 hours   \n366.00 days    \n"
      "52.29 weeks   \n12.02 months  \n1.00 years   ");
  QObject::connect(button, &QPushButton::clicked, text, [&] { text->setPlainText(lines); });
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) ClickAndShow(button);
}
BENCHMARK(BM_YardstickClickShowsSevenLines);

}  // namespace
