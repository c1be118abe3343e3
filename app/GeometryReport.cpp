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
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::WindowStateChange:
      case QEvent::Show:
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
    const QString line = QStringLiteral("client %1x%2 frame %3,%4,%5,%6 states %7 flags %8\n")
                             .arg(window.width())
                             .arg(window.height())
                             .arg(frame.left())
                             .arg(frame.top())
                             .arg(frame.right())
                             .arg(frame.bottom())
                             .arg(static_cast<int>(window.windowState()))
                             .arg(static_cast<int>(window.windowFlags()));
    file_.write(line.toLatin1());
  }

  QFile file_;
};

}  // namespace

void ReportGeometryOf(QWidget* window) {
  const QString path = qEnvironmentVariable("KELVANE_GEOMETRY_REPORT");
  if (!path.isEmpty()) new TkvGeometryReport(window, path);
}
