// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ModalGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace kv::test {

namespace {
// Makes unexpected error reports and modal windows fail the running test; ErrorCapture swaps the
// reporter, while ModalExpected raises this count, which allows nesting, to hold off the timer.
int modalsExpected = 0;
}  // namespace

ModalExpected::ModalExpected() { ++modalsExpected; }
ModalExpected::~ModalExpected() { --modalsExpected; }

// SetErrorReporter returns the reporter it replaces, so nested captures must end in reverse order.
ErrorCapture::ErrorCapture()
    : previous_(SetErrorReporter([this](const QString& m) { messages_ << m; })) {}

ErrorCapture::~ErrorCapture() { SetErrorReporter(std::move(previous_)); }

void InstallGuards() {
  SetErrorReporter([](const QString& m) { ADD_FAILURE() << "unexpected error report: " << m.toStdString(); });
  // Needs an existing QApplication, which owns the timer.
  auto* watchdog = new QTimer(qApp);
  QObject::connect(watchdog, &QTimer::timeout, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modalsExpected > 0) return;
    ADD_FAILURE() << "unexpected modal window: " << modal->windowTitle().toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
  });
  watchdog->start(50);
}

}  // namespace kv::test
