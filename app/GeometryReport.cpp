// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GeometryReport.h"

#include <QEvent>
#include <QFile>
#include <QWidget>
#include <QWindow>

namespace {

class TkvGeometryReport : public QObject {
 public:
  TkvGeometryReport(QWidget* window, const QString& path) : QObject(window), file_(path) {
    file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    window->installEventFilter(this);
    for (QWidget* owned : window->findChildren<QWidget*>())
      if (owned->isWindow()) owned->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::WindowStateChange:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Close:
        Write(*static_cast<QWidget*>(watched));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Write(const QWidget& window) {
    const QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QString line = QStringLiteral("%1 client %2x%3 frame %4,%5,%6,%7 states %8 flags %9 visible %10\n")
                             .arg(window.objectName())
                             .arg(window.width())
                             .arg(window.height())
                             .arg(frame.left())
                             .arg(frame.top())
                             .arg(frame.right())
                             .arg(frame.bottom())
                             .arg(static_cast<int>(window.windowState()))
                             .arg(static_cast<int>(window.windowFlags()))
                             .arg(window.isVisible() ? 1 : 0);
    file_.write(line.toLatin1());
  }

  QFile file_;
};

}  // namespace

void ReportGeometryOf(QWidget* window) {
  const QString path = qEnvironmentVariable("KELVANE_GEOMETRY_REPORT");
  if (!path.isEmpty()) new TkvGeometryReport(window, path);
}
