// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/TdpUpDown.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

#include "common/core/NumberFormat.h"
#include "common/widgets/RegionalSettings.h"

TdpUpDown::TdpUpDown(QWidget* parent) : QWidget(parent) {
  setObjectName("UD");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    // Holding a button down repeats its clicked signal, and each repeat runs one more Step.
    b->setAutoRepeat(true);
    // A click on a button leaves the keyboard focus where it was, such as in the paired edit.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(b);
  }
  up_->setObjectName("btnUp");
  down_->setObjectName("btnDown");
  up_->setAccessibleName(tr("Up"));
  down_->setAccessibleName(tr("Down"));
  connect(up_, &QToolButton::clicked, this, [this] { Step(true); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(false); });
  resize(17, 21);
}

int TdpUpDown::Clamp16(int value) {
  return std::clamp(value, int{INT16_MIN}, int{INT16_MAX});
}

// The result is held to 16 bits but not to Min and Max: with a range of 0 to 100, a typed "250" is
// returned as 250. Step does the range clamp itself.
int TdpUpDown::Position() const {
  if (!associate_) return position_;
  // The paired edit holds the truth; what cannot be read keeps the last position.
  QString text = associate_->text().trimmed();
  // toInt refuses group separators, so they go first: "4,096" reads as 4096 where the comma is the
  // separator.
  text.remove(QLocale().groupSeparator());
  bool ok = false;
  const int fromText = text.toInt(&ok);
  return ok ? Clamp16(fromText) : position_;
}

// Min and Max may stand in either order, since the smaller one serves as the lower bound;
// std::clamp requires that.
void TdpUpDown::SetPosition(int value) {
  position_ = std::clamp(Clamp16(value), std::min(min_, max_), std::max(min_, max_));
  WritePosition();
}

// Pairing overwrites the edit's text with the stored position. With nullptr, WritePosition has
// nothing to write to and the last stored position stays.
void TdpUpDown::SetAssociate(QLineEdit* edit) {
  associate_ = edit;
  WritePosition();
}

void TdpUpDown::Step(bool up) {
  const int lo = std::min(min_, max_);
  const int hi = std::max(min_, max_);
  const int from = std::clamp(Position(), lo, hi);
  const int stepped = std::clamp(from + (up ? increment_ : -increment_), lo, hi);
  const bool moved = stepped != from;
  position_ = stepped;
  WritePosition();
  // The control the keyboard is on announces the new value: a paired edit
  // its own new text, unless this control takes the focus in its place.
  if (moved && (!associate_ || (focusPolicy() & Qt::TabFocus))) {
    QAccessibleValueChangeEvent changed(this, position_);
    QAccessible::updateAccessibility(&changed);
  }
  emit Clicked(up);
}

void TdpUpDown::keyPressEvent(QKeyEvent* event) {
  // Reached by the keyboard only where it stands alone for its field.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // The keypad's arrows carry KeypadModifier, which is masked out above; an arrow with Shift, Ctrl
  // or Alt is passed on.
  if (plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    Step(event->key() == Qt::Key_Up);
    return;
  }
  QWidget::keyPressEvent(event);
}

void TdpUpDown::WritePosition() {
  if (associate_)
    associate_->setText(thousands_ ? QString::fromStdString(kv::FormatGroupedInteger(
                                         position_, kv::RegionalSeparators()))
                                   : QString::number(position_));
}
