// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/TdpNumSpinEdit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "common/widgets/TdpUpDown.h"

namespace {

// Drives a number field that filters typed characters, is stepped by an up-down control and has a
// title label, both of them siblings of the field. The plain fixture sends events straight to
// fields in a window it does not show. The focus fixture shows two windows and waits for
// activation, because what happens on entry and exit depends on real focus changes. Text, focus
// and the count of Changed signals tell the outcome.
struct Options {
  bool comma = false, point = false, neg = false;
};

class TdpNumSpinEditTest : public testing::Test {
 protected:
  // Makes a field with the three filter options off unless asked for. The owner window deletes the
  // fields at the end, so a test can make several and drop the pointers.
  TdpNumSpinEdit* MakeField(Options o = {}) {
    auto* f = new TdpNumSpinEdit(&owner_);
    f->SetAllowDecComma(o.comma);
    f->SetAllowDecPoint(o.point);
    f->SetAllowNegValue(o.neg);
    return f;
  }
  QWidget owner_;
};

TEST_F(TdpNumSpinEditTest, NewFieldShowsZeroRightAlignedWithSiblings) {
  TdpNumSpinEdit* f = MakeField();
  EXPECT_EQ(f->text(), "0");
  EXPECT_TRUE(f->alignment() & Qt::AlignRight);
  EXPECT_EQ(f->size(), QSize(121, 21));
  EXPECT_EQ(f->UD()->parentWidget(), &owner_);
  EXPECT_EQ(f->Title()->parentWidget(), &owner_);
  f->clear();
  // Twelve digits are typed and the first ten stay, as a new field holds at most 10 characters.
  QTest::keyClicks(f, "123456789012");
  EXPECT_EQ(f->text(), "1234567890");
}

TEST_F(TdpNumSpinEditTest, KeyFilter) {
  struct Case {
    const char* name;
    Options options;
    const char* typed;
    const char* expected;
  };
  // A refused character drops out and typing goes on. For "1e2e3E4E" the first e and the first E
  // are kept and the repeat of each is lost, which leaves 1e23E4.
  const Case cases[] = {
      {"digits and exponents only", {}, "12a,.-eE3", "12eE3"},
      {"one exponent letter of each case", {}, "1e2e3E4E", "1e23E4"},
      {"point allowed once", {false, true, false}, "1.2.3", "1.23"},
      {"comma and point both", {true, true, false}, "1,2.3,", "1,2.3"},
      {"minus only in front", {false, false, true}, "-1-2", "-12"},
      {"minus after a digit refused", {false, false, true}, "1-", "1"},
      {"control characters dropped", {}, "1\t2\r", "12"},
      {"letters dropped", {true, true, true}, "x-y1z", "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TdpNumSpinEdit* f = MakeField(c.options);
    // A new field holds "0", which would otherwise mix with the typed text.
    f->clear();
    QTest::keyClicks(f, c.typed);
    EXPECT_EQ(f->text(), c.expected);
  }
}

TEST_F(TdpNumSpinEditTest, SelectedSeparatorStillBlocksItsTwin) {
  TdpNumSpinEdit* f = MakeField({false, true, false});
  f->setText("1.5");
  f->setSelection(1, 1);  // the "." itself
  QTest::keyClick(f, '.');
  EXPECT_EQ(f->text(), "1.5");
}

TEST_F(TdpNumSpinEditTest, MinusGoesInOnlyAtTheStart) {
  TdpNumSpinEdit* f = MakeField({false, false, true});
  f->setText("12");
  f->setCursorPosition(2);
  QTest::keyClick(f, '-');
  EXPECT_EQ(f->text(), "12");
  // Same key, same text: just the caret has moved, so the filter goes by the place of insertion.
  f->setCursorPosition(0);
  QTest::keyClick(f, '-');
  EXPECT_EQ(f->text(), "-12");
}

// Pasting is not filtered; the shortcut's key reaches the edit whatever text
// the platform attaches to it.
TEST_F(TdpNumSpinEditTest, CtrlVPastesWhateverTextTheKeyCarries) {
  for (const QString& keyText : {QStringLiteral("v"), QStringLiteral("\x16"), QString()}) {
    SCOPED_TRACE(keyText.toStdString());
    TdpNumSpinEdit* f = MakeField();
    f->selectAll();
    QApplication::clipboard()->setText(QStringLiteral(" 12x\n"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, keyText);
    QApplication::sendEvent(f, &press);
    EXPECT_EQ(f->text(), " 12x\n");
  }
  // Held with Alt as well (AltGr on some keyboards), a key types as usual.
  TdpNumSpinEdit* f = MakeField();
  f->setText("1");
  f->setCursorPosition(1);
  QKeyEvent altGr(QEvent::KeyPress, Qt::Key_7, Qt::ControlModifier | Qt::AltModifier,
                  QStringLiteral("7"));
  QApplication::sendEvent(f, &altGr);
  EXPECT_EQ(f->text(), "17");
}

// What a key or an input method delivers as typed text passes the filter
// one character at a time; more at once is nothing the filter keeps.
TEST_F(TdpNumSpinEditTest, TypedTextFromAnyKeyOrInputMethodIsFiltered) {
  struct Case {
    const char* name;
    bool inputMethod;
    QString typed;
    const char* expected;
  };
  // The field holds "1" with the caret behind it, so an accepted 7 gives "17" and a refusal leaves
  // "1". A character outside the basic plane takes two QChar units and so counts as more than one.
  const Case cases[] = {
      {"a key's digit", false, QStringLiteral("7"), "17"},
      {"two characters from one key", false, QStringLiteral("23"), "1"},
      {"a character outside the basic plane", false, QString::fromUtf8("\xF0\x9D\x9F\x8F"), "1"},
      {"a committed digit", true, QStringLiteral("7"), "17"},
      {"a committed accented letter", true, QString::fromUtf8("\xC3\xA9"), "1"},
      {"a committed full-width digit", true, QString::fromUtf8("\xEF\xBC\x97"), "1"},
      {"a committed letter and digit", true, QStringLiteral("a7"), "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TdpNumSpinEdit* f = MakeField();
    f->setText("1");
    f->setCursorPosition(1);
    if (c.inputMethod) {
      // An input method delivers its text in this event, not in a key press, so a filter on key
      // presses alone would let it by.
      QInputMethodEvent commit;
      commit.setCommitString(c.typed);
      QApplication::sendEvent(f, &commit);
    } else {
      // The key code says nothing here, which leaves the event's text as the thing to judge.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed);
      QApplication::sendEvent(f, &press);
    }
    EXPECT_EQ(f->text(), c.expected);
  }
}

TEST_F(TdpNumSpinEditTest, PastedTextIsNotFiltered) {
  TdpNumSpinEdit* f = MakeField();
  f->clear();
  // Puts text in without a key press or input method event, so the letters stay.
  f->insert("abc");
  EXPECT_EQ(f->text(), "abc");
}

TEST_F(TdpNumSpinEditTest, BackspaceAndEditingKeysPass) {
  TdpNumSpinEdit* f = MakeField();
  f->setText("123");
  f->setCursorPosition(3);
  // From "123" Backspace leaves "12", Home moves the caret to the front, and Delete leaves "2".
  QTest::keyClick(f, Qt::Key_Backspace);
  QTest::keyClick(f, Qt::Key_Home);
  QTest::keyClick(f, Qt::Key_Delete);
  EXPECT_EQ(f->text(), "2");
}

// A field beside another control in a shown, active window.
class TdpNumSpinEditFocusTest : public TdpNumSpinEditTest {
 protected:
  // The order matters: a widget receives the focus only while its window is active, so activation
  // comes before setFocus. The text is cleared last, so each test starts inside an empty field.
  void SetUp() override {
    field_ = MakeField({.neg = true});
    next_ = new QLineEdit(&owner_);
    next_->move(0, 40);
    owner_.show();
    other_.show();
    Activate(&owner_);
    field_->setFocus();
    field_->clear();
  }
  static void Activate(QWidget* window) {
    window->activateWindow();
    // Activation may arrive later, through the event loop; without the wait, focus checks could
    // run too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  // Empties the field, then takes the focus away from it without moving it
  // to another control of the window, every way a user does.
  void VisitElsewhereAndComeBack() {
    // Its own context menu, from the secondary button, pasting a text.
    QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
    // Sent to the window rather than the field, so that Qt itself finds the widget and turns the
    // click into a context menu request.
    QTest::mouseClick(owner_.windowHandle(), Qt::RightButton, {},
                      field_->mapTo(&owner_, field_->rect().center()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    // The entry's text can go on with a shortcut after the word, so only its beginning is
    // compared.
    for (QAction* a : menu->actions())
      if (a->text().startsWith(QStringLiteral("&Paste"))) paste = a;
    ASSERT_NE(paste, nullptr);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    // Exactly the pasted text: had opening the menu counted as leaving, a 0 would have been in the
    // field already.
    EXPECT_EQ(field_->text(), "-5");
    // Another window in front, then back.
    field_->clear();
    Activate(&other_);
    EXPECT_EQ(field_->text(), "");
    Activate(&owner_);
    EXPECT_TRUE(field_->hasFocus());
    EXPECT_EQ(field_->text(), "");
  }

  TdpNumSpinEdit* field_ = nullptr;
  QLineEdit* next_ = nullptr;
  QWidget other_;
};

TEST_F(TdpNumSpinEditFocusTest, OnlyTabbingToAnotherControlPutsZeroIntoTheEmptyField) {
  QSignalSpy changed(field_, &TdpNumSpinEdit::Changed);
  VisitElsewhereAndComeBack();
  // The visit pastes and clears text, so the tally starts afresh and the 1 below belongs to the
  // zero alone.
  changed.clear();
  QTest::keyClick(field_, Qt::Key_Tab);
  EXPECT_TRUE(next_->hasFocus());
  EXPECT_EQ(field_->text(), "0");
  EXPECT_EQ(changed.count(), 1);
  // A field that is not empty keeps its value on the way out.
  field_->setText("5");
  field_->setFocus();
  QTest::keyClick(field_, Qt::Key_Tab);
  EXPECT_EQ(field_->text(), "5");
}

// Entering the field selects its text, so typing replaces the value; coming
// back to it from its context menu or from another window is no entry.
TEST_F(TdpNumSpinEditFocusTest, OnlyEnteringFromAnotherControlSelectsTheText) {
  const auto caretStaysAtTheEnd = [this] {
    // Lets queued events run first, so that a selection made after the focus event would show up
    // too.
    QTest::qWait(0);
    EXPECT_FALSE(field_->hasSelectedText());
    EXPECT_EQ(field_->cursorPosition(), 3);
  };
  QTest::qWait(0);  // the entry that set-up made
  field_->setText("123");
  field_->deselect();
  field_->setCursorPosition(3);
  QTest::mouseClick(owner_.windowHandle(), Qt::RightButton, {},
                    field_->mapTo(&owner_, field_->rect().center()));
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(field_->hasFocus());
  caretStaysAtTheEnd();
  field_->deselect();
  field_->setCursorPosition(3);
  Activate(&other_);
  Activate(&owner_);
  ASSERT_TRUE(field_->hasFocus());
  caretStaysAtTheEnd();

  // Leaving with "123" in the field writes no zero, so the way back in finds that text and selects
  // it.
  next_->setFocus();
  QTest::keyClick(next_, Qt::Key_Backtab);
  ASSERT_TRUE(field_->hasFocus());
  QTest::qWait(0);
  EXPECT_EQ(field_->selectedText(), "123");
}

// The handler takes the place of the zero: tabbing on calls it once and the field stays empty. The
// menu and the other window do not call it, just as they bring no zero.
TEST_F(TdpNumSpinEditFocusTest, AnExitHandlerRunsInPlaceOfTheZeroOnlyWhenTabbingOn) {
  int exits = 0;
  field_->SetOnExit([&] { ++exits; });
  VisitElsewhereAndComeBack();
  EXPECT_EQ(exits, 0);
  QTest::keyClick(field_, Qt::Key_Tab);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(field_->text(), "");
}

TEST_F(TdpNumSpinEditTest, PairedStepRewritesTextAndNotifiesTwice) {
  TdpNumSpinEdit* f = MakeField();
  f->setText("99");
  QSignalSpy changed(f, &TdpNumSpinEdit::Changed);
  QTest::mouseClick(f->UD()->findChild<QToolButton*>("btnUp"), Qt::LeftButton);
  EXPECT_EQ(f->text(), "100");
  // One signal more than for the unpaired step further down, where the text is not rewritten.
  EXPECT_EQ(changed.count(), 2);
  QTest::keyClick(f, Qt::Key_Up);  // at the maximum: no move
  EXPECT_EQ(f->text(), "100");
  QTest::keyClick(f, Qt::Key_Down);
  EXPECT_EQ(f->text(), "99");
  QTest::keyClick(f, Qt::Key_Down, Qt::KeypadModifier);  // the keypad's arrow, Num Lock off
  EXPECT_EQ(f->text(), "98");
}

TEST_F(TdpNumSpinEditTest, PairedStepWritesThousandsSeparators) {
  TdpNumSpinEdit* f = MakeField();
  // The limit is 100 by default, as the test above shows, and has to be raised for this value.
  f->UD()->SetMax(30000);
  // The comma is read as grouping, so 1233 steps to 1234 and is written back with its comma. The
  // key filter, which has commas off here, plays no part in this.
  f->setText("1,233");
  QTest::keyClick(f, Qt::Key_Up);
  EXPECT_EQ(f->text(), "1,234");
}

TEST_F(TdpNumSpinEditTest, WithoutThousandsAFourCharacterFieldStepsPastOneThousand) {
  TdpNumSpinEdit* f = MakeField();
  f->setMaxLength(4);
  f->UD()->SetMax(9999);
  // With the separator, 1000 would be "1,000", five characters in a field that takes four.
  f->UD()->SetThousands(false);
  f->setText("999");
  QTest::keyClick(f, Qt::Key_Up);
  EXPECT_EQ(f->text(), "1000");
  // The second step shows that the text written by the first is read back whole.
  QTest::keyClick(f, Qt::Key_Up);
  EXPECT_EQ(f->text(), "1001");
}

TEST_F(TdpNumSpinEditTest, UnpairedStepLeavesTextAndNotifiesOnce) {
  TdpNumSpinEdit* f = MakeField();
  f->move(10, 30);
  f->PlaceUpDown();
  // The control touches the field's right edge, 10 + 121 = 131, and takes its top and height but
  // keeps its own width.
  EXPECT_EQ(f->UD()->geometry(), QRect(131, 30, f->UD()->width(), 21));
  f->setText("7");
  QSignalSpy changed(f, &TdpNumSpinEdit::Changed);
  QTest::mouseClick(f->UD()->findChild<QToolButton*>("btnUp"), Qt::LeftButton);
  EXPECT_EQ(f->text(), "7");
  // The click counts on the control's own position and ends at 1, not at 8, so the 7 in the text
  // is not consulted.
  EXPECT_EQ(f->UD()->Position(), 1);
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(TdpNumSpinEditTest, TitleSitsAboveAndNamesTheField) {
  TdpNumSpinEdit* f = MakeField();
  f->Title()->setText("Width");
  // The title's height must be settled before placing, since it decides the top edge: a title 13
  // high would start at 40 - 13 = 27.
  f->Title()->adjustSize();
  f->move(10, 40);
  f->PlaceTitle();
  EXPECT_EQ(f->Title()->geometry(), QRect(10, 40 - f->Title()->height(), 121, f->Title()->height()));
  EXPECT_EQ(f->accessibleName(), "Width");
}

TEST_F(TdpNumSpinEditTest, SetEditableTogglesReadOnlyAndSpin) {
  TdpNumSpinEdit* f = MakeField();
  f->setText("50");
  f->SetEditable(false);
  EXPECT_TRUE(f->isReadOnly());
  EXPECT_FALSE(f->UD()->isEnabled());
  // A locked field's arrow keys step nothing, as its disabled buttons.
  QSignalSpy changed(f, &TdpNumSpinEdit::Changed);
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) QTest::keyClick(f, key);
  EXPECT_EQ(f->text(), "50");
  EXPECT_EQ(changed.count(), 0);
  f->SetEditable(true);
  EXPECT_FALSE(f->isReadOnly());
  EXPECT_TRUE(f->UD()->isEnabled());
  // Stepping from 50 to 51 shows that locking and unlocking kept both the value and the pairing.
  QTest::keyClick(f, Qt::Key_Up);
  EXPECT_EQ(f->text(), "51");
}

TEST_F(TdpNumSpinEditTest, DestroyingTheFieldFreesItsCompanions) {
  TdpNumSpinEdit* f = MakeField();
  // Both companions are children of the owner window, so Qt's parent ownership would not delete
  // them with the field; the field must see to it. A QPointer turns null when its object goes,
  // which makes this visible while the owner still lives.
  QPointer<TdpUpDown> ud = f->UD();
  QPointer<QLabel> title = f->Title();
  delete f;
  EXPECT_TRUE(ud.isNull());
  EXPECT_TRUE(title.isNull());
}

}  // namespace
