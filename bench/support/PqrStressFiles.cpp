// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the picture stress files into the folder given, one path a line on
// standard output, for the command-line comparison.
#include <QGuiApplication>

#include <iostream>

#include "modules/pqr/samples/StressFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " FOLDER\n";
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // the pictures are drawn before they are coded
  for (const auto& file : kv::samples::WriteStressFiles(QString::fromLocal8Bit(argv[1]), kv::samples::StressScale::Full))
    std::cout << file.path.toStdString() << '\n';
  return 0;
}
