// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TfrmMain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/MainSettings.h"
#include "app/MenuEntry.h"
#include "app/TitleStrip.h"
#include "app/TkvVCForm.h"
#include "app/about/AboutLinks.h"
#include "app/about/TkvAboutForm.h"
#include "common/core/TextHelpers.h"
#include "common/widgets/ErrorReport.h"
#include "common/widgets/FileNames.h"
#include "common/widgets/FocusRing.h"
#include "common/widgets/Fonts.h"
#include "common/widgets/FrameEstimate.h"
#include "common/widgets/ModalDialog.h"
#include "common/widgets/Theme.h"
#include "common/widgets/WindowSystem.h"
#include "modules/pqr/TfrmPicView.h"

namespace {

constexpr int kMenuBarHeight = 27;
constexpr int kTitleHeight = 30;
constexpr int kStatusBarHeight = 19;
constexpr int kCloseButtonSize = 24;
constexpr int kNoModuleWidth = 300;
constexpr int kNoModuleHeight = 150;

}  // namespace

TfrmMain::TfrmMain(const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent), settings_(QFile::encodeName(settingsPath).toStdString()) {
  setObjectName("frmMain");
  setAcceptDrops(false);
  setWindowTitle(QStringLiteral("Kelvane"));
  QApplication::setApplicationDisplayName(QString());
  ApplyWindowFlags();

  CreateCommands();
  CreateMenuBar();
  menuBarHeight_ = kMenuBarHeight;
  statusBarHeight_ = kStatusBarHeight;
  CreateModules();
  // The picture preview lives as long as the main window and stays hidden until asked for.
  picView_ = new TfrmPicView(this);
  modules_ = MakeModules(picView_);
  CreatePopupMenu();
  for (const auto& module : modules_) kv::ReportErrors([&] { module->InitModule(settings_); });
  LoadPrefs();
  firstRun_ = !settings_.Exists();
  qApp->installEventFilter(this);
  new TkvFocusRing(this);
}

// The filter goes first, so events raised while the members and child widgets are destroyed no
// longer pass through it.
TfrmMain::~TfrmMain() { qApp->removeEventFilter(this); }

void TfrmMain::Start() {
  // The dialog runs its own event loop, so at a first run the main window appears only after it is
  // closed.
  if (firstRun_) ShowAbout();
  show();
}

// ---- creation -------------------------------------------------------------

void TfrmMain::CreateCommands() {
  auto command = [this](const char* name, const QString& caption) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    addAction(action);  // shortcuts stay alive while the menu bar is hidden
    return action;
  };
  actAppExit_ = command("actAppExit", QStringLiteral("E&xit"));
  actAppExit_->setShortcut(Qt::CTRL | Qt::Key_Q);
  connect(actAppExit_, &QAction::triggered, this, &QWidget::close);

  actViewAutoSize_ = command("actViewAutoSize", QStringLiteral("Auto Size"));
  actViewSlim_ = command("actViewSlim", QStringLiteral("Slim"));
  actViewStayOnTop_ = command("actViewStayOnTop", QStringLiteral("Stay On Top"));
  for (QAction* a : {actViewAutoSize_, actViewSlim_, actViewStayOnTop_}) a->setCheckable(true);
  connect(actViewAutoSize_, &QAction::triggered, this, &TfrmMain::SetPrefsAutoResize);
  connect(actViewSlim_, &QAction::triggered, this, &TfrmMain::SetPrefsSlim);
  connect(actViewStayOnTop_, &QAction::triggered, this, &TfrmMain::SetPrefsStayOnTop);
  if (!PlatformKeepsWindowsOnTop()) {
    // Kept as read, so the next run on a desktop that offers it still has it.
    actViewStayOnTop_->setEnabled(false);
    actViewStayOnTop_->setStatusTip(tr("This desktop does not keep a window above others"));
  }

  for (const ModuleEntry& m : Modules()) {
    QAction* a = command(m.commandName, QString::fromLatin1(m.commandCaption));
    a->setShortcut(m.shortcut);
    a->setCheckable(true);
    a->setEnabled(m.enabled);
    connect(a, &QAction::triggered, this, [this, n = m.number] { SetPrefsMod(n); });
    actMod_[static_cast<std::size_t>(m.number - 1)] = a;
  }

  actHelp_ = command("actHelp", QStringLiteral("&Help"));
  actHelp_->setShortcut(Qt::Key_F1);
  actHelp_->setEnabled(false);
  actAbout_ = command("actAbout", QStringLiteral("&About..."));
  connect(actAbout_, &QAction::triggered, this, &TfrmMain::ShowAbout);
}

void TfrmMain::CreateMenuBar() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("ActionMainMenuBar");
  // Keeps the bar inside the window, where its height enters the size sums and its empty part can
  // drag the window.
  bar->setNativeMenuBar(false);
  bar->setFixedHeight(kMenuBarHeight);
  bar->setFont(kv::WindowFont());
  QPalette pal = bar->palette();
  pal.setColor(QPalette::Highlight, QColor(242, 242, 242));
  pal.setColor(QPalette::HighlightedText, Qt::black);
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::Button, Qt::black);
  pal.setColor(QPalette::WindowText, kv::AccentColor());
  pal.setColor(QPalette::ButtonText, kv::AccentColor());
  bar->setPalette(pal);
  bar->installEventFilter(this);
  setMenuBar(bar);

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  // Only File and Help hold commands that get an icon, so opening View or Module loads none.
  connect(file, &QMenu::aboutToShow, this, &TfrmMain::LoadMenuIcons);
  file->addAction(MenuEntry(actAppExit_, actAppExit_->text(), file));
  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->addAction(MenuEntry(actViewAutoSize_, QStringLiteral("&Auto Size"), view));
  view->addAction(MenuEntry(actViewSlim_, QStringLiteral("&Slim"), view));
  view->addAction(MenuEntry(actViewStayOnTop_, QStringLiteral("S&tay On Top"), view));
  QMenu* module = bar->addMenu(QStringLiteral("&Module"));
  for (const ModuleEntry& m : Modules())
    module->addAction(MenuEntry(actMod_[static_cast<std::size_t>(m.number - 1)],
                                QString::fromLatin1(m.menuCaption), module));
  module->addSeparator();
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  connect(help, &QMenu::aboutToShow, this, &TfrmMain::LoadMenuIcons);
  help->addAction(MenuEntry(actHelp_, actHelp_->text(), help));
  help->addSeparator();
  help->addAction(MenuEntry(actAbout_, actAbout_->text(), help));
}

void TfrmMain::CreateModules() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, kv::AccentColor());
  setPalette(pal);
  setFont(kv::WindowFont());

  auto* client = new QWidget(this);
  client->setObjectName("pnClient");
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  pnTitle_ = new QWidget(client);
  pnTitle_->setObjectName("pnTitle");
  pnTitle_->setFixedHeight(kTitleHeight);
  cabtTitle_ = new TkvTitleStrip(pnTitle_);
  cabtTitle_->setObjectName("cabtTitle");
  auto* titleLayout = new QVBoxLayout(pnTitle_);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(cabtTitle_);
  connect(cabtTitle_, &TkvTitleStrip::pressed, this, &TfrmMain::StartWindowMove);
  // Not added to the title layout: the button floats over the strip and PlaceCloseButton moves it.
  // It shows only in Slim view, where the frame's own button is gone.
  btClose_ = new QToolButton(pnTitle_);
  btClose_->setObjectName("btClose");
  btClose_->setText(QStringLiteral("\u2715"));
  btClose_->setAccessibleName(tr("Close"));
  btClose_->resize(kCloseButtonSize, kCloseButtonSize);
  btClose_->hide();
  btClose_->raise();
  connect(btClose_, &QToolButton::clicked, actAppExit_, &QAction::trigger);
  layout->addWidget(pnTitle_);

  panelSlot_ = layout;
  // This stretch stays the last item, and PreparePanel inserts ahead of it. With factor 0 it
  // leaves the room to the shown panel, which has factor 1.
  layout->addStretch(0);
  setCentralWidget(client);

  auto* bar = new QStatusBar(this);
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(false);
  bar->setFixedHeight(kStatusBarHeight);
  bar->setFont(kv::WindowFont());
  statusText_ = new QLabel(bar);
  statusText_->setObjectName("StatusBarText");
  bar->addWidget(statusText_, 1);
  setStatusBar(bar);
}

void TfrmMain::CreatePopupMenu() {
  pabMain_ = new QMenu(this);
  pabMain_->setObjectName("pabMain");
  connect(pabMain_, &QMenu::aboutToShow, this, &TfrmMain::LoadMenuIcons);
  // Each module's own entry first, shown while the module is (SetPrefsMod).
  for (const auto& module : modules_)
    if (QAction* entry = module->CreateMenuEntry(pabMain_)) pabMain_->addAction(entry);
  pabMain_->addSeparator();
  for (const ModuleEntry& m : Modules())
    pabMain_->addAction(MenuEntry(actMod_[static_cast<std::size_t>(m.number - 1)],
                                  QString::fromLatin1(m.code), pabMain_));
  pabMain_->addSeparator();
  for (QAction* view : {actViewAutoSize_, actViewSlim_, actViewStayOnTop_})
    pabMain_->addAction(MenuEntry(view, view->text(), pabMain_));
  pabMain_->addSeparator();
  pabMain_->addAction(MenuEntry(actAppExit_, actAppExit_->text(), pabMain_));
}

// Looking icons up in the desktop's theme costs a tenth of the start-up, so it
// waits until a menu that shows them first opens.
void TfrmMain::LoadMenuIcons() {
  // The pointer doubles as the "done" flag, so later openings return at once.
  if (resources_) return;
  resources_ = new TkvVCForm(this);
  // A new icon makes the command emit changed, and each MenuEntry made for it copies the icon in
  // response.
  actAppExit_->setIcon(resources_->ImageList(TkvVCForm::Exit));
  actHelp_->setIcon(resources_->ImageList(TkvVCForm::Help));
  actAbout_->setIcon(resources_->ImageList(TkvVCForm::About));
}

// Made when first shown (at a first run, before the main window): its fonts,
// logo and version texts would otherwise cost a tenth of every start-up.
TkvAboutForm* TfrmMain::AboutForm() {
  if (!aboutForm_) CreateAboutWindow();
  return aboutForm_;
}

void TfrmMain::CreateAboutWindow() {
  aboutForm_ = new TkvAboutForm(this);
  aboutForm_->AddCredits({QStringLiteral("Ada Lindqvist"), QStringLiteral("Jonas Berg"),
                          QStringLiteral("Mira Holm")});
  aboutForm_->SetMailTo(kv::DefaultMailTo());
  aboutForm_->SetURLHomePage(kv::DefaultHomePage());
  aboutForm_->SetHomePageTXT(kv::DefaultHomePageText());
}

// ---- settings -------------------------------------------------------------

void TfrmMain::LoadPrefs() {
  const kv::MainSettings stored = kv::ReadMainSettings(settings_);
  SetPrefsAutoResize(stored.autoResize);
  SetPrefsMod(stored.activePage);
  prefsLanguage_ = stored.language;
  SetPrefsSlim(stored.slim);
  SetPrefsStayOnTop(stored.stayOnTop);
  // A missing position leaves the placement to the window manager; where
  // the platform leaves all placing to it, the stored one is only kept.
  if (!PlatformPlacesWindows()) return;
  if (!stored.winX && !stored.winY) return;
  const QPoint place(stored.winX.value_or(pos().x()), stored.winY.value_or(pos().y()));
  move(place);
  // A window manager that reports no frame puts its frame where asked, and
  // the client at an offset no client can measure; it is taken from where
  // the window first lands, so the place written is the one asked for.
  if (!WindowManagerReportsFrames()) askedPlace_ = place;
}

void TfrmMain::SavePrefs() {
  kv::MainSettings held{prefsAutoResize_, prefsMod_, prefsLanguage_, prefsSlim_, prefsStayOnTop_, {}, {}};
  // Where the platform cannot tell the window's place, the stored one stays
  // as it was read.
  if (PlatformPlacesWindows()) {
    // The place of the frame as this window knows it, the one LoadPrefs asks
    // for, from where the display has the client now: Qt's own idea of it
    // misses the moves of a manager that does not tell the client (weston's),
    // and counts that manager's shadow into the frame.
    const std::optional<QPoint> client = windowHandle() ? ClientPlaceOnScreen(*windowHandle()) : std::nullopt;
    const QPoint outer = client.value_or(geometry().topLeft()) - ClientOffset(windowFlags()) - placeOffset_;
    held.winX = outer.x();
    held.winY = outer.y();
  }
  kv::WriteMainSettings(settings_, held);
}

void TfrmMain::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  for (const auto& module : modules_) kv::ReportErrors([&] { module->CloseModule(settings_); });
  // Every section goes into the file in one write, so a refused write is
  // one message.
  kv::ReportErrors([this] {
    SavePrefs();
    settings_.Save();
  });
  dropList_.clear();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  ShutDown();
  event->accept();
}

// ---- module switch, window modes -------------------------------------------

void TfrmMain::SetPrefsMod(int n) {
  prefsMod_ = n;
  setAcceptDrops(false);
  for (const auto& module : modules_) {
    if (TkvModulePanel* panel = module->MadePanel()) panel->hide();
    if (QAction* entry = module->MenuEntry()) entry->setVisible(false);
  }
  for (QAction* a : actMod_) a->setChecked(false);

  const ModuleEntry* m = ModuleByNumber(n);
  TkvModulePanel* panel = Panel(n);
  modMinWidth_ = panel ? panel->WinMinWidth() : kNoModuleWidth;
  modMinHeight_ = panel ? panel->WinMinHeight() : kNoModuleHeight;
  if (m) {
    actMod_[static_cast<std::size_t>(n - 1)]->setChecked(true);
    setAcceptDrops(m->acceptsDrops);
    if (QAction* entry = modules_[static_cast<std::size_t>(n - 1)]->MenuEntry()) entry->setVisible(panel != nullptr);
    panel->show();
  }
  statusText_->setText(m ? QString::fromLatin1(m->statusText) : QString());
  setWindowTitle(m ? QStringLiteral("Kelvane / ") + QString::fromLatin1(m->code)
                   : QStringLiteral("Kelvane"));
  cabtTitle_->SetCaption(m ? QString::fromLatin1(m->title) : QString());
  ApplySizeRule();
  FocusShownModule(panel);
}

// Keys typed after a switch go to the module shown. Hiding the panel that
// had the focus moves it only to a control then visible, which may be none
// (the focus stays in the hidden panel) or the close button of Slim view.
void TfrmMain::FocusShownModule(TkvModulePanel* panel) {
  if (QWidget* control = panel ? panel->FocusControl() : nullptr) control->setFocus(Qt::OtherFocusReason);
  QWidget* focused = focusWidget();
  if (focused && !focused->isVisibleTo(this)) focused->clearFocus();
}

// Without Auto Size the window has a size every module fits, made or not.
void TfrmMain::ApplySizeRule() {
  QSize fitsAll(0, 0);
  for (const auto& module : modules_) fitsAll = fitsAll.expandedTo(module->WinMinSize());
  const int chrome = prefsSlim_ ? nonClientHeight_ + menuBarHeight_ + statusBarHeight_ : 0;
  const int width = prefsAutoResize_ ? modMinWidth_ : fitsAll.width();
  const int height = (prefsAutoResize_ ? modMinHeight_ : fitsAll.height()) - chrome;
  SetOuterSize(width, height);
}

void TfrmMain::SetPrefsSlim(bool s) {
  // A window manager may give its frame's extents after the window's last
  // move or resize: they are read again before the frame goes.
  if (s) UpdateFrameMetrics();
  prefsSlim_ = s;
  actViewSlim_->setChecked(s);
  if (s && !frameMeasured_) EstimateFrameMetrics();
  int height = modMinHeight_;
  if (s) {
    height -= nonClientHeight_ + menuBarHeight_ + statusBar()->height();
    ApplyWindowFlags();
    menuBar()->hide();
    statusBar()->hide();
  } else {
    ApplyWindowFlags();
    menuBar()->show();
    statusBar()->show();
  }
  btClose_->setVisible(s || !PlatformDrawsCaptions());
  SetOuterSize(outerSize_.width(), height);
  // Panels take their margins from Slim view when resized, and Slim view
  // keeps the panel's size: lay them out again as a resize would.
  for (const auto& module : modules_)
    if (TkvModulePanel* panel = module->MadePanel()) {
      QResizeEvent unchanged(panel->size(), panel->size());
      QCoreApplication::sendEvent(panel, &unchanged);
    }
}

void TfrmMain::SetPrefsAutoResize(bool a) {
  prefsAutoResize_ = a;
  actViewAutoSize_->setChecked(a);
  // Repeats the switch to the current module, which ends in ApplySizeRule and so applies the new
  // choice.
  SetPrefsMod(prefsMod_);
}

void TfrmMain::SetPrefsStayOnTop(bool t) {
  prefsStayOnTop_ = t;
  actViewStayOnTop_->setChecked(t);
  ApplyWindowFlags();
}

// A caption with system menu and minimise box but no maximise box.
Qt::WindowFlags TfrmMain::FramedFlags() {
  return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

void TfrmMain::ApplyWindowFlags() {
  // No frame at all in Slim view (title hints would bring the frame back).
  Qt::WindowFlags flags = prefsSlim_ ? Qt::Window | Qt::FramelessWindowHint : FramedFlags();
  if (prefsStayOnTop_ && PlatformKeepsWindowsOnTop()) flags |= Qt::WindowStaysOnTopHint;
  if (windowFlags() == flags) return;
  QWindow* window = windowHandle();
  if (!window) {
    setWindowFlags(flags);
    return;
  }
  // New flags through the widget would unmap the window and map it again:
  // the window manager would forget its place, its stacking above others
  // and the focus. The platform window takes them as it stands; the window
  // manager then keeps the client where it is, so the outer place is kept
  // by moving the client by the frame that comes or goes.
  const QPoint outer = geometry().topLeft() - ClientOffset(windowFlags());
  askedPlace_.reset();
  overrideWindowFlags(flags);
  window->setFlags(flags);
  setGeometry(QRect(outer + ClientOffset(flags), size()));
}

QPoint TfrmMain::ClientOffset(Qt::WindowFlags flags) const {
  if (flags.testFlag(Qt::FramelessWindowHint)) return {};
  return {frameMargins_.left(), frameMargins_.top()};
}

void TfrmMain::CycleModule(bool backward) {
  int next = backward ? kv::WrapPrev(prefsMod_, 1, kModuleCount)
                      : kv::WrapNext(prefsMod_, 1, kModuleCount);
  if (const ModuleEntry* m = ModuleByNumber(next); !backward && m && m->passedByForward)
    next = kv::WrapNext(next, 1, kModuleCount);
  SetPrefsMod(next);
}

// Only the panel shown at start-up is made with the window; the others, half
// of the start-up time together, wait until they are first asked for.
TkvModulePanel* TfrmMain::Panel(int number) {
  if (!ModuleByNumber(number)) return nullptr;
  TkvModule& module = *modules_[static_cast<std::size_t>(number - 1)];
  kv::ReportErrors([&] {
    // A panel just made takes its place, before its InitModule runs.
    module.Panel(centralWidget(), [this](TkvModulePanel* made) {
      made->hide();
      panelSlot_->insertWidget(panelSlot_->count() - 1, made, 1);
    });
  });
  return module.MadePanel();
}

QString TfrmMain::StatusText() const { return statusText_->text(); }

void TfrmMain::ShowAbout() {
  AboutForm()->SetLanguage(prefsLanguage_);
  kv::RunModal(*aboutForm_);
}

// ---- geometry -------------------------------------------------------------

void TfrmMain::SetOuterSize(int width, int height) {
  outerSize_ = QSize(width, height);
  const QMargins frame = prefsSlim_ ? QMargins() : frameMargins_;
  const QSize client(std::max(1, width - frame.left() - frame.right()),
                     std::max(1, height - frame.top() - frame.bottom()));
  if (PlatformPlacesWindows()) {
    setFixedSize(client);
  } else {
    // A Wayland compositor may maximise a fixed-size window anyway (weston's
    // key does) and ends a client that does not then take the size it gives:
    // the size is bounded below only, and changeEvent undoes the maximise.
    setMinimumSize(client);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(client);
  }
  PlaceCloseButton();
}

// No layout holds the button, so it is moved by hand to the right edge: a width of 300 puts it at
// x 276.
void TfrmMain::PlaceCloseButton() { btClose_->move(width() - kCloseButtonSize, 0); }

// The frame is known only once the window manager has framed the window:
// keep the outer size the rules asked for. Until it frames the window again
// after Slim view, there is no frame to measure, and the one known stays.
void TfrmMain::UpdateFrameMetrics() {
  if (prefsSlim_ || !windowHandle()) return;
  const std::optional<QMargins> frame = ReportedFrameMargins(*windowHandle());
  if (!frame || frame->isNull() || *frame == frameMargins_) return;
  frameMeasured_ = true;
  frameMargins_ = *frame;
  nonClientHeight_ = frame->top() + frame->bottom();
  if (outerSize_.isValid()) SetOuterSize(outerSize_.width(), outerSize_.height());
}

// A window that starts in Slim view has no frame to measure: the window
// manager is asked what it would give the framed window instead.
void TfrmMain::EstimateFrameMetrics() {
  // Set even when no answer comes, so the wait of up to 300 ms happens at most once.
  frameMeasured_ = true;
  if (const auto frame = EstimateFrameMargins(FramedFlags())) {
    frameMargins_ = *frame;
    nonClientHeight_ = frame->top() + frame->bottom();
  }
}

bool TfrmMain::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  switch (event->type()) {
    case QEvent::Move:
      // The first move away from the place asked for is where it landed.
      if (askedPlace_ && geometry().topLeft() != *askedPlace_) {
        placeOffset_ = geometry().topLeft() - *askedPlace_;
        askedPlace_.reset();
      }
      UpdateFrameMetrics();
      break;
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
      UpdateFrameMetrics();
      break;
    default:
      break;
  }
  return handled;
}

// A screen reader keeps the window's name it was told: the caption that
// names the module shown is announced when it changes.
void TfrmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The window's size is the program's alone: a maximise or full screen that
  // a window manager or desktop command gave it anyway is undone.
  static constexpr Qt::WindowStates kSized = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (event->type() == QEvent::WindowStateChange) {
    // Undone once the sized state has taken effect: a Wayland compositor
    // disregards a request that comes before the client has taken its size.
    askedPlace_.reset();
    if (windowState() & kSized)
      QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~kSized); });
  }
  if (event->type() == QEvent::WindowTitleChange) {
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  PlaceCloseButton();
}

// ---- input ----------------------------------------------------------------

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (IsDragOrDrop(event)) {
    // The window's controls answer drags as the window does: a field would
    // otherwise take a file's address as typed text, and take it even while
    // the module shown takes no files.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget != this && widget->window() == this) {
      auto* drag = static_cast<QDropEvent*>(event);
      if (event->type() == QEvent::Drop)
        dropEvent(drag);
      else
        AnswerDrag(drag);
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (widget && widget->window() == this && ctrl && tab) {
      CycleModule(key->modifiers().testFlag(Qt::ShiftModifier));
      return true;
    }
    if (widget && widget->window() == this && key->key() == Qt::Key_F10 &&
        key->modifiers() == Qt::ShiftModifier) {
      OpenContextMenuByKeyboard(widget);
      return true;
    }
  }
  if (watched == menuBar() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && !menuBar()->actionAt(mouse->position().toPoint())) {
      StartWindowMove();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // The window manager's move ends when the left button is let go: begun by
  // another button, it would follow the pointer with no button held. The
  // secondary button opens the pop-up menu.
  if (event->button() == Qt::LeftButton) StartWindowMove();
}

void TfrmMain::StartWindowMove() {
  askedPlace_.reset();
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (windowHandle()) windowHandle()->startSystemMove();
}

// Shift+F10 opens what the Menu key opens: the context menu of the control
// with the focus, or the window's pop-up menu where the control has none.
void TfrmMain::OpenContextMenuByKeyboard(QWidget* focused) {
  QRect caret = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The menu opens at the text cursor if the control reports one, otherwise at the control's
  // centre.
  const QPoint at = caret.isValid() ? caret.center() : focused->rect().center();
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
  // The control gets the event first; if it ignores it, Qt passes it up the parents until
  // contextMenuEvent opens the pop-up menu.
  QCoreApplication::sendEvent(focused, &menu);
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* event) { pabMain_->exec(event->globalPos()); }

bool TfrmMain::IsDragOrDrop(const QEvent* event) {
  const QEvent::Type type = event->type();
  return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

namespace {

// Only files have a name and a size here: a web link or a remote share's
// entry is no file, and a drag of nothing else is no drop of files.
QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  for (const QUrl& url : data->urls())
    if (QString name = kv::LocalFileName(url); !name.isEmpty()) files << name;
  return files;
}

}  // namespace

void TfrmMain::AnswerDrag(QDropEvent* event) {
  // SetPrefsMod sets acceptDrops() for each module, so this test also holds for drags the event
  // filter takes from child controls.
  if (acceptDrops() && !LocalFiles(event->mimeData()).isEmpty())
    event->acceptProposedAction();
  else
    event->ignore();  // the pointer shows that dropping is not allowed
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(event); }

void TfrmMain::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(event); }

void TfrmMain::dropEvent(QDropEvent* event) {
  const QStringList files = LocalFiles(event->mimeData());
  AnswerDrag(event);
  if (!files.isEmpty()) FilesDropped(files);
}

void TfrmMain::FilesDropped(const QStringList& files) {
  // Names are kept whole: paths here run far past any fixed buffer.
  dropList_ = files;
  const ModuleEntry* m = ModuleByNumber(prefsMod_);
  // The module is checked again because a drop taken by the event filter gets here even when
  // AnswerDrag has ignored it.
  if (m && m->acceptsDrops) Panel(prefsMod_)->FilesDropped(dropList_);
}
