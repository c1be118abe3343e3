// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

namespace kv {

int RunModal(QDialog& dialog) {
  const int result = dialog.exec();
  // Every pop-up still open belongs to the dialog: one of the window below
  // it could not be opened while the dialog was modal.
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->hide();
    if (QApplication::activePopupWidget() == popup) break;
  }
  // The platform's active window is the one Qt's widgets take as active.
  if (QWindow* active = QGuiApplication::focusWindow()) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->windowHandle() == active && QApplication::activeWindow() != window) {
        QApplication::setActiveWindow(window);
      }
    }
  }
  return result;
}

}  // namespace kv
