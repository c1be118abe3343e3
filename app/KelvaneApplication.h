// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// The application object: any exception that escapes an event handler ends
// in the error report, and the program goes on.
class KelvaneApplication : public QApplication {
  Q_OBJECT

 public:
  KelvaneApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
