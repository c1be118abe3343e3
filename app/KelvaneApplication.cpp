// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KelvaneApplication.h"

#include <QFont>

#include <exception>

#include "app/DeferredIconStyle.h"
#include "common/widgets/Accessibility.h"
#include "common/widgets/ErrorReport.h"
#include "common/widgets/Fonts.h"

KelvaneApplication::KelvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Kelvane"));
  setStyle(new DeferredIconStyle);
  kv::InstallAccessibility();
  // Whatever has no font of its own takes the window's face. A text box lays
  // out its empty document in the application font before its own font
  // reaches it, so any other font here is one more face to set up at
  // start-up. Menus, dialogs and tooltips are read at the desktop's size, in
  // the program's face: the desktop's family is often only an alias ("Sans
  // Serif") that Qt resolves by searching every installed font.
  QFont desktopSized = QGuiApplication::font();
  desktopSized.setFamily(kv::WindowFont().family());
  setFont(kv::WindowFont());
  for (const char* readByUser : {"QMenu", "QDialog", "QTipLabel"}) setFont(desktopSized, readByUser);
}

bool KelvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    kv::ReportError(QString::fromUtf8(e.what()));
  }
  return false;
}
