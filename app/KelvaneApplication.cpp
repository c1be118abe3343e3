// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KelvaneApplication.h"

#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <exception>

#include "app/DeferredIconStyle.h"
#include "common/widgets/Accessibility.h"
#include "common/widgets/ErrorReport.h"
#include "common/widgets/Fonts.h"

KelvaneApplication::KelvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Kelvane"));
  // The desktop matches a window to its launcher by the entry's name (the
  // Wayland app id) or, on X11, by WM_CLASS, whose class is the application
  // name above and the entry's StartupWMClass. The icon is the launcher's,
  // for docks and window lists that take it from the window.
  setDesktopFileName(QStringLiteral("org.kelvane.Kelvane"));
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    QImageReader reader(QStringLiteral(":/icons/kelvane-%1.png").arg(size), "png");
    // Told the format, Qt reads the file with its own PNG reader instead of
    // loading every image format plugin to ask each whether it is theirs.
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  setWindowIcon(icon);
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
