// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "tests/support/ModalGuard.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Regional settings are pinned; tests that need others set them themselves.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  kv::test::InstallGuards();
  return RUN_ALL_TESTS();
}
