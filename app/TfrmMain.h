// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

#include "app/ModuleTable.h"
#include "common/core/IniFile.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;
class TfrmPicView;
class TkvAboutForm;
class TkvModulePanel;
class TkvTitleStrip;
class TkvVCForm;

// The one window of the program: hosts the six module panels, shows one at a
// time, and owns the menus, the window modes and the section "Main".
class TfrmMain : public QMainWindow {
  Q_OBJECT
  Q_PROPERTY(int PrefsMod READ PrefsMod WRITE SetPrefsMod)
  Q_PROPERTY(bool PrefsSlim READ PrefsSlim WRITE SetPrefsSlim)
  Q_PROPERTY(bool PrefsAutoResize READ PrefsAutoResize WRITE SetPrefsAutoResize)
  Q_PROPERTY(bool PrefsStayOnTop READ PrefsStayOnTop WRITE SetPrefsStayOnTop)
  Q_PROPERTY(int PrefsLanguage MEMBER prefsLanguage_)
  Q_PROPERTY(int NonClientHeight READ NonClientHeight)
  Q_PROPERTY(int MenuBarHeight READ MenuBarHeight)
  Q_PROPERTY(int StatusBarHeight READ StatusBarHeight)

 public:
  // Creates the window, reads every module's section and then "Main", which
  // makes the panel of the module shown.
  explicit TfrmMain(const QString& settingsPath, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // Shows the About window first when there was no settings file, then the
  // main window.
  void Start();

  int PrefsMod() const { return prefsMod_; }
  void SetPrefsMod(int n);
  bool PrefsSlim() const { return prefsSlim_; }
  void SetPrefsSlim(bool s);
  bool PrefsAutoResize() const { return prefsAutoResize_; }
  void SetPrefsAutoResize(bool a);
  bool PrefsStayOnTop() const { return prefsStayOnTop_; }
  void SetPrefsStayOnTop(bool t);
  int PrefsLanguage() const { return prefsLanguage_; }

  int NonClientHeight() const { return nonClientHeight_; }
  int MenuBarHeight() const { return menuBarHeight_; }
  int StatusBarHeight() const { return statusBarHeight_; }

  bool FirstRun() const { return firstRun_; }
  QString StatusText() const;
  const QStringList& DropList() const { return dropList_; }
  // The panel of module number n, made and given its settings on first need.
  TkvModulePanel* Panel(int number);
  TkvAboutForm* AboutForm();
  TfrmPicView* PicView() const { return picView_; }
  QMenu* PopupMenu() const { return pabMain_; }

  // A drop of these file names, as the platform reports them.
  void FilesDropped(const QStringList& files);
  // Ctrl+Tab (forward) and Ctrl+Shift+Tab (backward).
  void CycleModule(bool backward);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  static bool IsDragOrDrop(const QEvent* event);
  // Accepts a drag of files while the module shown takes them; refuses anything else.
  void AnswerDrag(QDropEvent* event);
  void CreateCommands();
  void CreateMenuBar();
  void CreatePopupMenu();
  void CreateModules();
  void CreateAboutWindow();
  void LoadMenuIcons();
  void LoadPrefs();
  void SavePrefs();
  void ShutDown();
  void ShowAbout();
  void StartWindowMove();
  static void OpenContextMenuByKeyboard(QWidget* focused);

  void FocusShownModule(TkvModulePanel* panel);
  void ApplySizeRule();
  // Sets the outer window size; the client size follows from the frame.
  void SetOuterSize(int width, int height);
  void UpdateFrameMetrics();
  void EstimateFrameMetrics();
  static Qt::WindowFlags FramedFlags();
  void PlaceCloseButton();
  void ApplyWindowFlags();
  // Where the client lies inside the outer frame of a window with these flags.
  QPoint ClientOffset(Qt::WindowFlags flags) const;

  // The settings file, read when the window is made and written at shut-down.
  kv::IniFile settings_;
  bool firstRun_ = false;
  bool shutDown_ = false;

  int prefsMod_ = 0;
  bool prefsSlim_ = false;
  bool prefsAutoResize_ = true;
  bool prefsStayOnTop_ = false;
  int prefsLanguage_ = 0;

  int nonClientHeight_ = 0;
  int menuBarHeight_ = 0;
  int statusBarHeight_ = 0;
  int modMinWidth_ = 300;
  int modMinHeight_ = 150;
  QSize outerSize_;
  QMargins frameMargins_;
  // Once the frame has been measured on the window, or estimated for it.
  bool frameMeasured_ = false;
  // The stored place asked for, where the window manager reports no frame,
  // until the window lands or anything else moves it; and how far from it
  // the client landed (none elsewhere).
  std::optional<QPoint> askedPlace_;
  QPoint placeOffset_;

  QVBoxLayout* panelSlot_ = nullptr;
  // In module number order.
  std::array<std::unique_ptr<TkvModule>, kModuleCount> modules_;
  std::array<QAction*, kModuleCount> actMod_{};
  QAction* actAppExit_ = nullptr;
  QAction* actViewAutoSize_ = nullptr;
  QAction* actViewSlim_ = nullptr;
  QAction* actViewStayOnTop_ = nullptr;
  QAction* actHelp_ = nullptr;
  QAction* actAbout_ = nullptr;

  QWidget* pnTitle_ = nullptr;
  TkvTitleStrip* cabtTitle_ = nullptr;
  QToolButton* btClose_ = nullptr;
  QLabel* statusText_ = nullptr;
  QMenu* pabMain_ = nullptr;
  TkvVCForm* resources_ = nullptr;
  TkvAboutForm* aboutForm_ = nullptr;
  TfrmPicView* picView_ = nullptr;
  QStringList dropList_;
};
