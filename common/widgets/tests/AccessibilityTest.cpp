// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/Accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "common/widgets/LockButton.h"
#include "common/widgets/ResultList.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"

namespace {

class AccessibilityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { kv::InstallAccessibility(); }

  // A shown, active window, so that the focus is real.
  void ShowWindow() {
    window_.resize(300, 200);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  static QAccessibleInterface* A11y(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
  static QAccessibleValueInterface* Value(QObject* object) { return A11y(object)->valueInterface(); }

  QWidget window_;
};

// A field with up/down buttons is a spin button with the value it shows and
// its range; one whose buttons are hidden stays plain editable text.
TEST_F(AccessibilityTest, NumericFieldIsASpinButtonWhileItsUpDownShows) {
  auto* field = new TdpNumSpinEdit(&window_);
  field->UD()->SetMin(1);
  field->UD()->SetMax(9999);
  field->setMaxLength(6);
  field->setText(QStringLiteral("1920"));
  ASSERT_EQ(A11y(field)->role(), QAccessible::SpinBox);
  ASSERT_NE(Value(field), nullptr);
  EXPECT_EQ(Value(field)->currentValue().toDouble(), 1920.0);
  EXPECT_EQ(Value(field)->minimumValue().toDouble(), 1.0);
  EXPECT_EQ(Value(field)->maximumValue().toDouble(), 9999.0);
  EXPECT_EQ(A11y(field)->textInterface()->text(0, -1), "1920");
  EXPECT_EQ(A11y(field)->textInterface()->text(0, 4), "1920");
  EXPECT_EQ(A11y(field)->textInterface()->characterCount(), 4);

  auto* plain = new TdpNumSpinEdit(&window_);
  plain->PlaceUpDown();
  plain->UD()->hide();
  EXPECT_EQ(A11y(plain)->role(), QAccessible::EditableText);
  EXPECT_EQ(Value(plain), nullptr);
  ASSERT_NE(A11y(plain)->editableTextInterface(), nullptr);
  A11y(plain)->editableTextInterface()->replaceText(0, plain->text().size(), QStringLiteral("42"));
  EXPECT_EQ(plain->text(), "42");
  A11y(plain)->editableTextInterface()->insertText(2, QStringLiteral("0"));
  EXPECT_EQ(plain->text(), "420");
}

// The value is read in the field's own notation: a field that takes only a
// decimal point reads "4.5000" as 4.5 whatever the regional mark; the range a
// module gives (in the field's units) wins over the up/down's own.
TEST_F(AccessibilityTest, NumericFieldReadsItsNotationAndTheModulesRange) {
  auto* field = new TdpNumSpinEdit(&window_);
  field->SetAllowDecPoint(true);
  field->UD()->SetMin(-10000);
  field->UD()->SetMax(10000);
  field->setText(QStringLiteral("4.5000"));
  field->SetValueRange(0.01, 9.9999);
  EXPECT_DOUBLE_EQ(Value(field)->currentValue().toDouble(), 4.5);
  EXPECT_DOUBLE_EQ(Value(field)->minimumValue().toDouble(), 0.01);
  EXPECT_DOUBLE_EQ(Value(field)->maximumValue().toDouble(), 9.9999);

  auto* grouped = new TdpNumSpinEdit(&window_);
  grouped->setText(QStringLiteral("4,096"));
  EXPECT_EQ(Value(grouped)->currentValue().toDouble(), 4096.0);
}

// An up/down that stands for a field nobody types into: Tab reaches it, the
// arrow keys step it inside its range, and it is heard as a spin button.
TEST_F(AccessibilityTest, LoneUpDownStepsByArrowKeysAndTellsItsValue) {
  auto* ud = new TdpUpDown(&window_);
  ud->SetMin(0);
  ud->SetMax(3);
  ud->SetPosition(3);
  ud->setFocusPolicy(Qt::StrongFocus);
  ShowWindow();
  ud->setFocus();
  ASSERT_EQ(A11y(ud)->role(), QAccessible::SpinBox);
  EXPECT_TRUE(A11y(ud)->state().focused);
  QTest::keyClick(ud, Qt::Key_Up);
  EXPECT_EQ(Value(ud)->currentValue().toInt(), 3);  // stays at the top
  for (int i = 0; i < 5; ++i) QTest::keyClick(ud, Qt::Key_Down);
  EXPECT_EQ(Value(ud)->currentValue().toInt(), 0);
  EXPECT_EQ(Value(ud)->minimumValue().toInt(), 0);
  EXPECT_EQ(Value(ud)->maximumValue().toInt(), 3);
}

// Qt's own spin button reports a time as 0 in a range of 0 to 0.
TEST_F(AccessibilityTest, TimePickerCountsInSeconds) {
  auto* picker = new QTimeEdit(&window_);
  picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  picker->setTime(QTime(1, 0, 0));
  ASSERT_EQ(A11y(picker)->role(), QAccessible::SpinBox);
  EXPECT_EQ(Value(picker)->currentValue().toInt(), 3600);
  EXPECT_EQ(Value(picker)->minimumValue().toInt(), 0);
  EXPECT_EQ(Value(picker)->maximumValue().toInt(), 86399);
  EXPECT_EQ(A11y(picker)->textInterface()->text(0, 8), "01:00:00");
}

// Exactly one object has the focus: the result list, not its inner area,
// and of a tab bar only its current tab, and only while the bar has it.
TEST_F(AccessibilityTest, OneObjectReportsTheFocus) {
  auto* layout = new QVBoxLayout(&window_);
  auto* list = new TkvResultList;
  list->setAccessibleName(QStringLiteral("Result"));
  auto* tabs = new QTabWidget;
  tabs->addTab(new QWidget, QStringLiteral("EXIF"));
  tabs->addTab(new QWidget, QStringLiteral("Maker"));
  tabs->setFocusProxy(nullptr);
  tabs->setFocusPolicy(Qt::NoFocus);
  tabs->tabBar()->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(list);
  layout->addWidget(tabs);
  ShowWindow();

  list->setFocus();
  EXPECT_TRUE(A11y(list)->state().focused);
  EXPECT_FALSE(A11y(list->viewport())->state().focused);
  QAccessibleInterface* bar = A11y(tabs->tabBar());
  ASSERT_EQ(bar->childCount(), 2);
  EXPECT_FALSE(bar->child(0)->state().focused) << "the current tab claims the focus of the list";
  EXPECT_TRUE(bar->child(0)->state().selected);
  EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Maker");

  tabs->tabBar()->setFocus();
  EXPECT_TRUE(bar->child(0)->state().focused);
  EXPECT_FALSE(bar->state().focused);
  EXPECT_FALSE(bar->child(1)->state().focused);
  bar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_TRUE(bar->child(1)->state().focused);
}

// The state comes first, then the hint's words, which the description
// would otherwise hide from a screen reader.
TEST_F(AccessibilityTest, LockButtonTellsItsStateAndWhatItDoes) {
  TkvLockButton button(QStringLiteral("?"), nullptr);
  button.setToolTip(QStringLiteral("Lock: compute the length from the other two"));
  button.SetLocked(true);
  EXPECT_EQ(A11y(&button)->text(QAccessible::Description), "locked. Lock: compute the length from the other two");
  button.SetLocked(false);
  EXPECT_EQ(A11y(&button)->text(QAccessible::Description), "unlocked. Lock: compute the length from the other two");
}

// A lock is a toggle, checked while it is on, whose toggle action clicks it
// as a user would.
TEST_F(AccessibilityTest, LockButtonIsAToggleInItsState) {
  TkvLockButton button(QStringLiteral("?"), nullptr);
  button.setAccessibleName(QStringLiteral("Lock length"));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
  QAccessibleInterface* lock = A11y(&button);
  EXPECT_EQ(lock->role(), QAccessible::CheckBox);
  EXPECT_TRUE(lock->state().checkable);
  EXPECT_FALSE(lock->state().checked);

  button.SetLocked(true);
  EXPECT_TRUE(lock->state().checked);
  button.SetLocked(false);
  EXPECT_FALSE(lock->state().checked);

  ASSERT_TRUE(lock->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  lock->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(clicks, 1);
  button.setEnabled(false);
  lock->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(clicks, 1) << "a disabled lock was toggled";
}

}  // namespace
