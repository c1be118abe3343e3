// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

class QAction;

// What every module panel offers the main window: the outer window size it
// needs in normal view (kWinMinSize of its class), and (BBC and PQR only)
// dropped files. Each panel also has the hooks InitModule, run once right
// after the panel is made, and CloseModule, run once at shut-down if it was
// made. A module that keeps a settings section names its value object
// `Settings`: its InitModule takes the values read at start-up, and its
// CloseModule gives back those to keep, so the module's settings never depend
// on its panel being made.
class TkvModulePanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int WinMinWidth READ WinMinWidth)
  Q_PROPERTY(int WinMinHeight READ WinMinHeight)

 public:
  using QWidget::QWidget;

  int WinMinWidth() const { return winMinSize_.width(); }
  int WinMinHeight() const { return winMinSize_.height(); }

  virtual void FilesDropped(const QStringList& files) { Q_UNUSED(files); }
  // The control that takes the keyboard focus when the module is switched to.
  virtual QWidget* FocusControl() { return nullptr; }

  // A module's own entry in the window's pop-up menu, shown while the module
  // is (a panel class with one hides this): made with the menu, before any
  // panel, and handed to the panel made, before its InitModule runs.
  static QAction* MakeMenuEntry(QWidget* /*menu*/) { return nullptr; }
  virtual void UseMenuEntry(QAction* /*entry*/) {}

 protected:
  void SetWinMinSize(QSize size) { winMinSize_ = size; }
  // The main window's Slim view, read through its published property.
  bool HostIsSlim() const;
  // Places the controls for the panel's size and Slim view, on every resize.
  virtual void Relayout() {}
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    Relayout();
  }
  // A panel's background is not the window's: pressing it does not move the window.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QSize winMinSize_{0, 0};
};
