// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "common/widgets/ErrorReport.h"

namespace kv::test {

// Collects what reaches the error report while it lives; outside of one, a
// reported error fails the running test.
class ErrorCapture {
 public:
  ErrorCapture();
  ~ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  const QStringList& Messages() const { return messages_; }

 private:
  QStringList messages_;
  ErrorReporter previous_;
};

// While one lives, the test itself answers the modal dialog it opens and the
// watchdog below leaves modal windows alone.
class ModalExpected {
 public:
  ModalExpected();
  ~ModalExpected();
  ModalExpected(const ModalExpected&) = delete;
  ModalExpected& operator=(const ModalExpected&) = delete;
};

// Installs the failing default reporter and a watchdog that fails the test
// and closes any modal dialog that would otherwise block the run.
void InstallGuards();

}  // namespace kv::test
