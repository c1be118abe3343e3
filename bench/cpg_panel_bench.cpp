// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "modules/cpg/TfrmCPG.h"

namespace {

// A press of Generate with the longest list: four fields read, 97 time codes
// built and the list refilled. The goal is a median under 1 ms.
void BM_CpgGenerate97(benchmark::State& state) {
  TfrmCPG panel;
  panel.InitModule(kv::ChapterSettings{});
  panel.findChild<QLineEdit*>("nseBeginAt")->setText("30000");
  panel.findChild<QLineEdit*>("nseInterval")->setText("30000");
  panel.findChild<QLineEdit*>("nseChapters")->setText("97");
  auto* generate = panel.findChild<QPushButton*>("btnGenerate");
  for (auto _ : state) {
    generate->click();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CpgGenerate97)->Unit(benchmark::kMicrosecond);

// Yardstick measured in the same run: the same 97 lines put into a bare text
// box, the part of the press the panel cannot avoid.
void BM_YardstickFill97Lines(benchmark::State& state) {
  QTextEdit list;
  QStringList lines;
  for (int i = 0; i < 97; ++i)
    lines << QStringLiteral("00:%1:00.000").arg(i % 60, 2, 10, QChar('0'));
  const QString text = lines.join('\n');
  for (auto _ : state) {
    list.setPlainText(text);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_YardstickFill97Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
