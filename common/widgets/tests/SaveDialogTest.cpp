// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/SaveDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "tests/support/ModalGuard.h"

namespace {

// Runs the real dialog and plays the user's part once it is up.
std::optional<kv::SaveAnswer> AskWith(const std::function<void(QFileDialog&)>& user) {
  // Lives, like the timer, until the dialog has been answered.
  kv::test::ModalExpected answeredHere;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QFileDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
    // A tick may come before the dialog is visible; the timer then keeps running and looks again.
    if (!dialog) return;
    // Stopped before the user's part runs, so a tick delivered during that part cannot play it
    // twice.
    poll.stop();
    user(*dialog);
  });
  // Has to run before the call below, which blocks until the dialog closes; the lambda works
  // inside that call, while the locals it captures still exist.
  poll.start(10);
  return kv::AskSaveFileName(
      nullptr,
      {QStringLiteral("KVN-CPG.txt"),
       {QStringLiteral("Chapter files (*.txt)"), QStringLiteral("Matroska chapters XML (*.xml)"),
        QStringLiteral("OGM simple chapters (*.ogm.txt)")},
       {QStringLiteral("txt"), QStringLiteral("xml"), QStringLiteral("ogm.txt")}});
}

void EnterNameAndConfirm(QFileDialog& dialog, const QString& name) {
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  // A failed ASSERT returns from this helper alone, not from the test that called it.
  ASSERT_TRUE(edit);
  // Set rather than typed, so no completion pop-up takes the Return.
  edit->setText(name);
  QTest::keyClick(edit, Qt::Key_Return);
}

// The dialog opens in the folder it saw last, so the tests type whole paths.
class SaveDialogTest : public testing::Test {
 protected:
  // Gives a path in a temporary folder of the test's own, as gtest builds a new fixture for each
  // test.
  QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(SaveDialogTest, ProposesTheNameAndAddsTheDefaultExtension) {
  QString proposed;
  const auto answer = AskWith([&](QFileDialog& dialog) {
    // Read before the name is entered, which overwrites the proposal.
    proposed = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
    EXPECT_EQ(dialog.selectedNameFilter(), "Chapter files (*.txt)");
    EnterNameAndConfirm(dialog, Path("chapters"));
  });
  EXPECT_EQ(proposed, "KVN-CPG.txt");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->fileName, Path("chapters.txt"));
  EXPECT_EQ(answer->filterIndex, 0);
}

TEST_F(SaveDialogTest, TheExtensionFollowsTheFileTypePicked) {
  const auto answer = AskWith([&](QFileDialog& dialog) {
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_TRUE(types);
    // Two steps down take the list from entry 0 to entry 2, whose extension is "ogm.txt", so
    // "film" comes back as film.ogm.txt with index 2.
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    EnterNameAndConfirm(dialog, Path("film"));
  });
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->fileName, Path("film.ogm.txt"));
  EXPECT_EQ(answer->filterIndex, 2);
}

TEST_F(SaveDialogTest, ReplacesAnExistingFileWithoutAskingAndCancelGivesNothing) {
  QFile existing(Path("old.txt"));
  // Opening for writing creates the file, so the name is already taken when the dialog gets it. As
  // it ends in .txt, no second extension may be added.
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  const auto replaced =
      AskWith([&](QFileDialog& dialog) { EnterNameAndConfirm(dialog, Path("old.txt")); });
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->fileName, existing.fileName());
  // A rejected dialog yields an empty optional, which is distinct from an answer with an empty
  // name.
  EXPECT_FALSE(AskWith([](QFileDialog& dialog) { dialog.reject(); }));
}

}  // namespace
