// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <utility>

#include "common/widgets/ModalDialog.h"
#include "common/widgets/PlainText.h"

namespace kv {

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Kelvane"), {}, QMessageBox::Ok,
                  QApplication::activeWindow());
  // Messages quote file names, and a file's name may look like markup.
  Plain(&box)->setText(message);
  RunModal(box);
}

namespace {

// Built at first use, so it is ready however early a report or replacement comes.
ErrorReporter& CurrentReporter() {
  static ErrorReporter reporter = ShowErrorBox;
  return reporter;
}

}  // namespace

void ReportError(const QString& message) { CurrentReporter()(message); }

ErrorReporter SetErrorReporter(ErrorReporter reporter) { return std::exchange(CurrentReporter(), std::move(reporter)); }

void ReportErrors(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    // The exception's text is taken as UTF-8, which keeps non-ASCII file names readable.
    ReportError(QString::fromUtf8(e.what()));
  }
}

}  // namespace kv
