// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace kv {

// The one place where failures reach the user: by default a message box
// titled "Kelvane", after which the program goes on. Tests replace it.
using ErrorReporter = std::function<void(const QString& message)>;

void ReportError(const QString& message);
// The default report: the message box, showing the message as typed.
void ShowErrorBox(const QString& message);
// Installs a reporter and returns the previous one.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// Runs fn and hands any exception it throws to the error report, so a
// failure inside a slot never unwinds through Qt's own frames.
void ReportErrors(const std::function<void()>& fn);

}  // namespace kv
