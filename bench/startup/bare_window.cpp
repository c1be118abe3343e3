// The yardstick for the start-up benchmark: the least a Qt 6 widgets program
// does to put a main window on screen. Built with the same flags as the real
// program so the difference between the two is the program's own work.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kelvane bare start-up window"));
  window.resize(300, 200);
  window.show();
  return app.exec();
}
