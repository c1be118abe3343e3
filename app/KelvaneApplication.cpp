#include "app/KelvaneApplication.h"

#include <QFont>

#include <exception>

#include "app/DeferredIconStyle.h"
#include "common/widgets/ErrorReport.h"
#include "common/widgets/Fonts.h"

KelvaneApplication::KelvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Kelvane"));
  setStyle(new DeferredIconStyle);
  // What has no font of its own (pop-up menus, message boxes) takes the
  // program's face at the desktop's size, as the menu bar above them does.
  // The desktop's family is often only an alias ("Sans Serif") that Qt
  // resolves by searching every installed font, which each text box would
  // otherwise pay for at start-up.
  QFont font = QGuiApplication::font();
  font.setFamily(kv::InstalledFamily(QStringLiteral("Tahoma")));
  setFont(font);
}

bool KelvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    kv::ReportError(QString::fromUtf8(e.what()));
  }
  return false;
}
