// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/PlainText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "common/widgets/ErrorReport.h"
#include "common/widgets/tests/MarkupProbe.h"
#include "tests/support/ModalGuard.h"

namespace {

// Checks that text from outside, such as a file name, is shown character for character. Samples
// that could pass for markup go through the label helpers and are judged by how Qt would draw
// them, while the error box is read by a timer as it stands open.
const char* const kMarkup[] = {"<b>BOLD</b><font color=red>RED</font>", "<a href=\"x\">Link</a>",
                               "<img src=\"missing.png\">", "&lt;b&gt;", "<b unterminated"};

TEST(PlainText, ALabelShowsOutsideTextAsTyped) {
  for (const char* text : kMarkup) {
    SCOPED_TRACE(text);
    QLabel label;
    kv::SetPlainText(&label, QString::fromUtf8(text));
    EXPECT_EQ(label.text(), QString::fromUtf8(text));
    EXPECT_FALSE(kv::test::DrawnAsMarkup(&label));
    // Made plain once, it stays plain for whatever comes later.
    QLabel made;
    kv::Plain(&made)->setText(QString::fromUtf8(text));
    EXPECT_FALSE(kv::test::DrawnAsMarkup(&made));
  }
}

TEST(PlainText, TheErrorMessageBoxQuotesAFileNameAsTyped) {
  const QString message = "Cannot open <b>holiday</b><img src=\"missing.png\">.jpg";
  // Begins as a value the check below refuses, so a box the timer never caught fails the test.
  Qt::TextFormat format = Qt::AutoText;
  QString shown;
  // The default report: a modal box, answered as soon as it is up.
  const kv::test::ModalExpected modal;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      format = box->textFormat();
      shown = box->text();
      box->accept();
    }
  });
  // Started beforehand because ShowErrorBox returns only once the box is closed; the ticks arrive
  // in the box's own event loop.
  answer.start(10);
  kv::ShowErrorBox(message);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, message);
}

}  // namespace
