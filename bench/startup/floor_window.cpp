// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the start-up benchmark: the least a Qt 6 widgets program
// does to put a main window with one line of text on screen, in the fixed-pitch
// font the program's result lists use. A window without text pays no font
// set-up, so it would be a floor no text window can reach. Built with the same
// flags as the real program so the difference between the two is the
// program's own work.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The family chosen the way the program chooses it: the design face when
  // installed, else its free stand-in.
  const QString family = QFontDatabase::families().contains(QStringLiteral("Courier New"))
                             ? QStringLiteral("Courier New")
                             : QStringLiteral("Liberation Mono");
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kelvane floor start-up window"));
  auto* line = new QLabel(QStringLiteral("1,536.00 KB <"), &window);
  QFont font(family);
  font.setPixelSize(13);
  line->setFont(font);
  window.setCentralWidget(line);
  window.resize(300, 200);
  window.show();
  return app.exec();
}
