#include "app/KelvaneApplication.h"

#include <exception>

#include "app/DeferredIconStyle.h"
#include "common/widgets/ErrorReport.h"

KelvaneApplication::KelvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Kelvane"));
  setStyle(new DeferredIconStyle);
}

bool KelvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    kv::ReportError(QString::fromUtf8(e.what()));
  }
  return false;
}
