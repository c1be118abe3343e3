// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class TdpUpDown;

// The numeric entry field every module uses: a right-aligned one-line edit
// that lets only the characters of a number be typed, an up/down control UD
// and a title label, all three placed in the owner passed at creation.
class TdpNumSpinEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(bool AllowDecComma READ AllowDecComma WRITE SetAllowDecComma)
  Q_PROPERTY(bool AllowDecPoint READ AllowDecPoint WRITE SetAllowDecPoint)
  Q_PROPERTY(bool AllowNegValue READ AllowNegValue WRITE SetAllowNegValue)

 public:
  explicit TdpNumSpinEdit(QWidget* owner);
  ~TdpNumSpinEdit() override;

  TdpUpDown* UD() const { return ud_; }
  QLabel* Title() const { return title_; }

  bool AllowDecComma() const { return allowDecComma_; }
  void SetAllowDecComma(bool on) { allowDecComma_ = on; }
  bool AllowDecPoint() const { return allowDecPoint_; }
  void SetAllowDecPoint(bool on) { allowDecPoint_ = on; }
  bool AllowNegValue() const { return allowNegValue_; }
  void SetAllowNegValue(bool on) { allowNegValue_ = on; }

  // Read-only display of a computed value (false) or an entry (true).
  void SetEditable(bool value);
  // Puts the title right above the field, as wide as it.
  void PlaceTitle();
  // Unpairs UD for good and puts it directly right of the field, as high as it.
  void PlaceUpDown();

  // A module's own handling of the focus moving on to another control of the
  // window, in place of putting "0" into an emptied field.
  void SetOnExit(std::function<void()> handler) { onExit_ = std::move(handler); }

  // The range a screen reader announces: UD's own unless the module gives
  // the one its value really takes (UD may count in other units).
  std::pair<double, double> ValueRange() const;
  void SetValueRange(double min, double max) { valueRange_ = {min, max}; }

 signals:
  // Every change of the text, and in addition every step of UD.
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Printable text, as a key or an input method delivers what is typed.
  static bool IsTyped(const QString& text);
  // Whether typed text may enter the current text at the caret.
  bool AcceptsTyped(const QString& typed) const;
  bool LeftForAnotherControl(const QFocusEvent& event) const;

  QPointer<TdpUpDown> ud_;
  QPointer<QLabel> title_;
  bool allowDecComma_ = false;
  bool allowDecPoint_ = false;
  bool allowNegValue_ = false;
  // The focus went away with the window's activation, to come back with it.
  bool awayWithWindow_ = false;
  std::function<void()> onExit_;
  std::optional<std::pair<double, double>> valueRange_;
};
