// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

namespace kv {
class IniFile;
}

// What every module panel offers the main window: the outer window size it
// needs in normal view, the start-up and shut-down hooks, and (BBC and PQR
// only) dropped files.
class TkvModulePanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int WinMinWidth READ WinMinWidth)
  Q_PROPERTY(int WinMinHeight READ WinMinHeight)

 public:
  using QWidget::QWidget;

  int WinMinWidth() const { return winMinWidth_; }
  int WinMinHeight() const { return winMinHeight_; }

  // Called once at start-up, before the main window reads its own settings;
  // a module with a settings section reads it here.
  virtual void InitModule(kv::IniFile& settings) = 0;
  // Called once at shut-down; a module with a settings section writes it here.
  virtual void CloseModule(kv::IniFile& settings) = 0;
  virtual void FilesDropped(const QStringList& files) { Q_UNUSED(files); }
  // The control that takes the keyboard focus when the module is switched to.
  virtual QWidget* FocusControl() { return nullptr; }

 protected:
  void SetWinMinSize(int width, int height) {
    winMinWidth_ = width;
    winMinHeight_ = height;
  }
  // The main window's Slim view, read through its published property.
  bool HostIsSlim() const;
  // A panel's background is not the window's: pressing it does not move the window.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int winMinWidth_ = 0;
  int winMinHeight_ = 0;
};
