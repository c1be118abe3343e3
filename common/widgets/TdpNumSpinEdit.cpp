// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/TdpNumSpinEdit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>

#include "common/widgets/TdpUpDown.h"

TdpNumSpinEdit::TdpNumSpinEdit(QWidget* owner) : QLineEdit(owner) {
  ud_ = new TdpUpDown(owner);
  title_ = new QLabel(owner);
  title_->setObjectName("Title");
  resize(121, 21);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setMaxLength(10);
  connect(this, &QLineEdit::textChanged, this, &TdpNumSpinEdit::Changed);
  ud_->SetAssociate(this);
  connect(ud_, &TdpUpDown::Clicked, this, &TdpNumSpinEdit::Changed);
  title_->setAttribute(Qt::WA_TranslucentBackground);
  title_->setAutoFillBackground(false);
  // A screen reader names the field by its title.
  title_->setBuddy(this);
}

TdpNumSpinEdit::~TdpNumSpinEdit() {
  delete ud_;
  delete title_;
}

void TdpNumSpinEdit::SetEditable(bool value) {
  setReadOnly(!value);
  if (ud_) ud_->setEnabled(value);
}

void TdpNumSpinEdit::PlaceTitle() {
  if (!title_) return;
  title_->setGeometry(x(), y() - title_->height(), width(), title_->height());
  if (accessibleName().isEmpty()) setAccessibleName(title_->text());
}

void TdpNumSpinEdit::PlaceUpDown() {
  if (!ud_) return;
  ud_->SetAssociate(nullptr);
  ud_->setGeometry(x() + width(), y(), ud_->width(), height());
}

std::pair<double, double> TdpNumSpinEdit::ValueRange() const {
  if (valueRange_) return *valueRange_;
  if (!ud_) return {0.0, 0.0};
  return {std::min(ud_->Min(), ud_->Max()), std::max(ud_->Min(), ud_->Max())};
}

bool TdpNumSpinEdit::AcceptsTyped(const QString& typed) const {
  // One character at a time passes the filter; more at once (a character
  // outside the basic plane, a committed sequence) is nothing it keeps.
  if (typed.size() != 1) return false;
  const QChar c = typed[0];
  static const QString kKept = QStringLiteral(",-.0123456789Ee");
  if (c == QChar(8)) return true;
  if (!kKept.contains(c)) return false;
  if ((c == ',' && !allowDecComma_) || (c == '-' && !allowNegValue_) ||
      (c == '.' && !allowDecPoint_))
    return false;
  if (QStringLiteral(",.-eE").contains(c)) {
    if (text().contains(c, Qt::CaseSensitive)) return false;
    if (c == '-') return (hasSelectedText() ? selectionStart() : cursorPosition()) == 0;
  }
  return true;
}

void TdpNumSpinEdit::keyPressEvent(QKeyEvent* event) {
  // While paired, the arrow keys (the keypad's too, Num Lock off) step UD as
  // its own buttons do, and so not while its buttons are disabled (a locked
  // field).
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (ud_ && ud_->Associate() == this && ud_->isEnabled() && plain &&
      (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    ud_->Step(event->key() == Qt::Key_Up);
    return;
  }
  // Only typed characters are filtered; editing keys and shortcuts pass. A
  // key held with Ctrl (or Ctrl+Shift) types nothing, as Qt's own edits
  // decide, whatever text comes with it: X11 gives Ctrl+V a control
  // character, other platforms and test tools the letter "v".
  const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
  const bool shortcut =
      held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier);
  if (!shortcut && IsTyped(event->text()) && !AcceptsTyped(event->text())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// Text an input method commits (a compose sequence, a dead key, a
// full-width digit) is typed text as well.
void TdpNumSpinEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty() || AcceptsTyped(event->commitString())) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent refused(event->preeditString(), event->attributes());
  QLineEdit::inputMethodEvent(&refused);
}

bool TdpNumSpinEdit::IsTyped(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
    return c >= QChar(' ') && c != QChar(0x7f);
  });
}

void TdpNumSpinEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Coming back from a menu or from another window is no entry: the user
  // finds the field as it was left, caret and all.
  const Qt::FocusReason reason = event->reason();
  const bool back = reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
                    (reason == Qt::ActiveWindowFocusReason && awayWithWindow_);
  awayWithWindow_ = false;
  if (back) return;
  // Deferred, so a mouse click that brought the focus does not undo it.
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) selectAll();
  });
}

// Only the focus moving on to another control of this window leaves the
// field. A menu opening (its own context menu, the menu bar), a dialog or
// another window in front, or the window losing activation, take the focus
// away for a while, and the user comes back to the field as it was.
bool TdpNumSpinEdit::LeftForAnotherControl(const QFocusEvent& event) const {
  switch (event.reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      break;
  }
  const QWidget* next = QApplication::focusWidget();
  return next && next != this && next->window() == window();
}

void TdpNumSpinEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  awayWithWindow_ = event->reason() == Qt::ActiveWindowFocusReason;
  if (!LeftForAnotherControl(*event)) return;
  if (onExit_)
    onExit_();
  else if (text().isEmpty())
    setText(QStringLiteral("0"));
}
