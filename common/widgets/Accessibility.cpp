// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/Accessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTimeEdit>

#include "common/widgets/LockButton.h"
#include "common/widgets/RegionalSettings.h"
#include "common/widgets/TdpNumSpinEdit.h"
#include "common/widgets/TdpUpDown.h"

namespace {

// The text of a one-line edit through the accessibility text interface, for
// the edit itself or for a picker that shows its text in an inner edit.
class LineEditText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
 public:
  // Asked for afresh in each call rather than stored, and null is allowed: the methods below then
  // answer as for an empty text or do nothing.
  virtual QLineEdit* Edit() const = 0;

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    const QLineEdit* e = Edit();
    // A line edit has at most one selection, so index 0 alone is valid; otherwise both bounds stay
    // 0.
    if (index != 0 || !e || !e->hasSelectedText()) return;
    *start = e->selectionStart();
    *end = e->selectionEnd();
  }
  int selectionCount() const override { return Edit() && Edit()->hasSelectedText() ? 1 : 0; }
  // The edit holds a single selection, so adding one replaces what was selected before.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0 && Edit()) Edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    // The interface gives a start and an end, QLineEdit wants a start and a length: 2 to 5 selects
    // 3 characters.
    if (index == 0 && Edit()) Edit()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Edit() ? Edit()->cursorPosition() : 0; }
  void setCursorPosition(int position) override {
    if (Edit()) Edit()->setCursorPosition(position);
  }
  QString text(int start, int end) const override {
    // Offsets count in the displayed text, end excluded: 1 to 4 of "12345" gives "234".
    return Edit() ? Edit()->displayText().mid(start, end - start) : QString();
  }
  int characterCount() const override { return Edit() ? int(Edit()->displayText().size()) : 0; }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint& point) const override {
    QLineEdit* e = Edit();
    // The point comes in screen coordinates and must be mapped into the edit first; -1 means there
    // is no edit.
    return e ? e->cursorPositionAt(e->mapFromGlobal(point)) : -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  // Deleting and inserting both end here, as a replacement by nothing and a replacement of an
  // empty range. The whole text is rebuilt and set again: 1 to 3 of "12345" replaced by "9" gives
  // "1945". Setting it emits textChanged, moves the cursor to the end and clears the undo history.
  void replaceText(int start, int end, const QString& text) override {
    QLineEdit* e = Edit();
    // setText() works on a read-only edit too, so the refusal has to be made here.
    if (!e || e->isReadOnly()) return;
    QString whole = e->text();
    whole.replace(start, end - start, text);
    e->setText(whole);
  }
};

// The number a field shows. A field that takes only one of the two decimal
// marks reads that one as the decimal mark, whatever the regional settings.
double ShownNumber(const TdpNumSpinEdit& field) {
  const kv::Separators regional = kv::RegionalSeparators();
  QString decimal = QString::fromStdString(regional.decimal);
  // When both marks are allowed, or neither is, the regional decimal mark stands.
  if (field.AllowDecPoint() != field.AllowDecComma())
    decimal = field.AllowDecPoint() ? QStringLiteral(".") : QStringLiteral(",");
  QString text;
  for (const QChar c : field.displayText().trimmed()) {
    if (c.isDigit() || c == '-' || c == 'e' || c == 'E') text += c;
    else if (QString(c) == decimal) text += '.';
  }
  return text.toDouble();
}

// A numeric field: a spin button while its up/down buttons show, plain
// editable text where they are hidden.
class NumFieldAccessible : public QAccessibleWidget, public LineEditText, public QAccessibleValueInterface {
 public:
  explicit NumFieldAccessible(TdpNumSpinEdit* field)
      : QAccessibleWidget(field, QAccessible::EditableText) {
    // Typed or stepped, a spin button announces its new value.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
      // The interface is looked up at each change instead of being captured, so the connection,
      // which lasts as long as the field, holds no pointer to it.
      auto* self = static_cast<NumFieldAccessible*>(QAccessible::queryAccessibleInterface(field));
      // While the field is plain text it offers no value interface, so there is no value change to
      // announce.
      if (!self->Spins()) return;
      QAccessibleValueChangeEvent changed(field, self->currentValue());
      QAccessible::updateAccessibility(&changed);
    });
  }

  QLineEdit* Edit() const override { return Field(); }
  TdpNumSpinEdit* Field() const { return static_cast<TdpNumSpinEdit*>(widget()); }
  // Where its up/down stands alone for it, the field is only a display.
  bool Spins() const {
    // isHidden() asks whether the buttons themselves were hidden, not whether they are on screen,
    // so a field in a panel that is not showing keeps its role. Buttons that take Tab focus speak
    // for themselves through UpDownAccessible, and the field then is no spin button.
    const TdpUpDown* ud = Field()->UD();
    return ud && !ud->isHidden() && !(ud->focusPolicy() & Qt::TabFocus);
  }

  QAccessible::Role role() const override {
    // Worked out at each call, overriding the role given to the constructor, because the buttons
    // can be shown or hidden later.
    return Spins() ? QAccessible::SpinBox : QAccessible::EditableText;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const bool typedInto = Field()->isEnabled() && !Field()->isReadOnly();
    s.editable = typedInto;
    s.readOnly = !typedInto;
    // Tab focus decides: a field that can be reached only by a click is not reported as focusable.
    s.focusable = Field()->isEnabled() && (Field()->focusPolicy() & Qt::TabFocus);
    return s;
  }
  QString text(QAccessible::Text t) const override {
    // The value as text keeps the separators as displayed; currentValue() gives the same content
    // as a bare number.
    if (t == QAccessible::Value) return Field()->displayText();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value && !Field()->isReadOnly()) Field()->setText(text);
    else QAccessibleWidget::setText(t, text);
  }
  // The caller turns the void pointer straight back into the interface it asked for. Each base
  // class sits at its own address in the object, so the cast to that exact base must come first;
  // returning plain "this" would hand out a wrong pointer.
  void* interface_cast(QAccessible::InterfaceType type) override {
    switch (type) {
      case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
      case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
      case QAccessible::ValueInterface:
        // Follows the same test as role(), so a field announced as editable text never offers a
        // value and range.
        return Spins() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
      default:
        return QAccessibleWidget::interface_cast(type);
    }
  }

  using QAccessibleWidget::text;
  QVariant currentValue() const override { return ShownNumber(*Field()); }
  // Writes through the value interface are ignored; the field is changed through its text instead.
  void setCurrentValue(const QVariant&) override {}
  QVariant minimumValue() const override { return Field()->ValueRange().first; }
  QVariant maximumValue() const override { return Field()->ValueRange().second; }
  QVariant minimumStepSize() const override { return 0.0; }
};

// An up/down control that stands alone for a field the user cannot type
// into, and so takes the focus itself. Beside a field that takes it, it is
// only the field's buttons, which the field's spin button stands for.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit UpDownAccessible(TdpUpDown* ud) : QAccessibleWidget(ud, QAccessible::SpinBox) {}
  TdpUpDown* UD() const { return static_cast<TdpUpDown*>(widget()); }
  // The same Tab focus test as in NumFieldAccessible::Spins(), with the opposite sense: of a field
  // and its up/down, at most one is a spin button at a time. Change both together.
  bool StandsAlone() const { return UD()->focusPolicy() & Qt::TabFocus; }

  QAccessible::Role role() const override { return StandsAlone() ? QAccessible::SpinBox : QAccessible::Client; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(UD()->Position());
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // Without the value interface, buttons beside a field are not read out as a second value.
    if (type == QAccessible::ValueInterface && StandsAlone()) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QVariant currentValue() const override { return UD()->Position(); }
  void setCurrentValue(const QVariant&) override {}
  // Min() and Max() may come in either order: a Min of 10 with a Max of 0 is reported as the range
  // 0 to 10.
  QVariant minimumValue() const override { return std::min(UD()->Min(), UD()->Max()); }
  QVariant maximumValue() const override { return std::max(UD()->Min(), UD()->Max()); }
  QVariant minimumStepSize() const override { return UD()->Increment(); }
};

// A time picker counts in seconds: Qt's own spin button would report a
// time as the number 0 in a range of 0 to 0.
class TimePickerAccessible : public QAccessibleWidget, public LineEditText, public QAccessibleValueInterface {
 public:
  explicit TimePickerAccessible(QTimeEdit* picker) : QAccessibleWidget(picker, QAccessible::SpinBox) {}
  QTimeEdit* Picker() const { return static_cast<QTimeEdit*>(widget()); }
  // The inner edit is found by searching the picker's children; null if there is none, which the
  // LineEditText methods allow for.
  QLineEdit* Edit() const override { return Picker()->findChild<QLineEdit*>(); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Picker()->text();
    return QAccessibleWidget::text(t);
  }
  // The editable text interface is not handed out here, although LineEditText implements it: such
  // a request goes to the base class.
  void* interface_cast(QAccessible::InterfaceType type) override {
    switch (type) {
      case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
      case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
      default:
        return QAccessibleWidget::interface_cast(type);
    }
  }
  using QAccessibleWidget::text;
  // Whole seconds since midnight, the unit of the range and the step as well: 01:30:00 is 5400000
  // ms, so 5400. Fractions of a second are cut off.
  QVariant currentValue() const override { return Picker()->time().msecsSinceStartOfDay() / 1000; }
  void setCurrentValue(const QVariant&) override {}
  QVariant minimumValue() const override { return Picker()->minimumTime().msecsSinceStartOfDay() / 1000; }
  QVariant maximumValue() const override { return Picker()->maximumTime().msecsSinceStartOfDay() / 1000; }
  QVariant minimumStepSize() const override { return 1; }
};

// One tab of a tab bar. Qt's own reports the current tab as focused at all
// times, even while its tab bar is hidden, so a screen reader hears two
// focused objects; this one has the focus only while its bar has it.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Bound to a position, not to a particular tab: after tabs are moved or removed it describes
  // whichever tab now has this index.
  TabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

  // A tab is no QObject, so Qt cannot find this interface through an object; TabBarAccessible
  // registers it and keeps its id.
  QObject* object() const override { return nullptr; }
  // False once the bar is destroyed or has too few tabs: when three tabs become two, index 2 turns
  // invalid. The methods that use the bar's tabs check this first.
  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool current = index_ == bar_->currentIndex();
    s.invisible = !bar_->isVisible();
    s.focusable = s.selectable = true;
    s.selected = current;
    s.focused = current && bar_->hasFocus();
    s.disabled = !bar_->isTabEnabled(index_);
    return s;
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = bar_->tabRect(index_);
    // tabRect() is relative to the bar, while accessibility wants screen coordinates.
    return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name: {
        QString name = bar_->accessibleTabName(index_);
        // A name set for accessibility wins; otherwise the caption without its mnemonic marks,
        // "&File" read as "File".
        return name.isEmpty() ? bar_->tabText(index_).remove(QLatin1Char('&')) : name;
      }
      case QAccessible::Description:
        return bar_->tabToolTip(index_);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (isValid() && name == pressAction()) bar_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Turns null when the bar is destroyed, which isValid() relies on.
  QPointer<QTabBar> bar_;
  int index_;
};

// A tab bar whose children are its tabs (ours never shows scroll buttons).
class TabBarAccessible : public QAccessibleWidget {
 public:
  explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~TabBarAccessible() override {
    // The tabs' interfaces were registered by child() and belong to no object whose end would
    // release them, so they are deleted here by id.
    for (const QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
  }
  QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }

  // The focus is the current tab's, which a screen reader announces.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // TabAccessible::state() reports the focus instead; setting it here too would give two focused
    // objects.
    s.focused = false;
    return s;
  }
  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= Bar()->count()) return nullptr;
    // Each tab's interface is made at the first request and then reused, so a client gets the same
    // object for the same index. value() gives 0 for an index not yet made, which is no valid id.
    if (const QAccessible::Id id = tabs_.value(index)) return QAccessible::accessibleInterface(id);
    auto* tab = new TabAccessible(Bar(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Searches just the tabs that child() has already made; any other interface gives -1.
    for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    // With no current tab the index is -1, for which child() returns null.
    return Bar()->hasFocus() ? child(Bar()->currentIndex()) : nullptr;
  }

 private:
  // Tab index to registered id. Mutable because the const child() fills it. Entries stay when tabs
  // are removed and serve again if the count grows back.
  mutable QHash<int, QAccessible::Id> tabs_;
};

// A lock button is a toggle, checked while its lock is on, as Qt presents a
// checkable button; it keeps the look of a plain push button.
class LockAccessible : public QAccessibleWidget {
 public:
  explicit LockAccessible(TkvLockButton* button) : QAccessibleWidget(button, QAccessible::CheckBox) {}
  TkvLockButton* Button() const { return static_cast<TkvLockButton*>(widget()); }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Button()->Locked();
    s.pressed = Button()->isDown();
    return s;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Button()->isEnabled()) names.prepend(toggleAction());
    return names;
  }
  void doAction(const QString& name) override {
    if (name != toggleAction()) {
      QAccessibleWidget::doAction(name);
      return;
    }
    if (Button()->isEnabled()) Button()->click();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Written by SetAccessibleRole() and read by Factory(), so both must use this one name.
constexpr char kRoleProperty[] = "kvAccessibleRole";

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (const QVariant role = object->property(kRoleProperty); role.isValid())
    return new QAccessibleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
  if (className == QLatin1String("TdpNumSpinEdit"))
    return new NumFieldAccessible(static_cast<TdpNumSpinEdit*>(object));
  if (className == QLatin1String("TdpUpDown")) return new UpDownAccessible(static_cast<TdpUpDown*>(object));
  if (className == QLatin1String("QTimeEdit")) return new TimePickerAccessible(static_cast<QTimeEdit*>(object));
  if (className == QLatin1String("QTabBar")) return new TabBarAccessible(static_cast<QTabBar*>(object));
  if (className == QLatin1String("TkvLockButton")) return new LockAccessible(static_cast<TkvLockButton*>(object));
  return nullptr;
}

}  // namespace

namespace kv {

void InstallAccessibility() {
  // The static's initializer runs once, so further calls install nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

// The role is read when the widget's interface is created, and Qt keeps that interface; a role set
// afterwards would not be noticed.
void SetAccessibleRole(QWidget* widget, int role) { widget->setProperty(kRoleProperty, role); }

}  // namespace kv
