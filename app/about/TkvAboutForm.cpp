// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about/TkvAboutForm.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/about/AboutLinks.h"
#include "common/widgets/FileDateText.h"
#include "app/about/LinkOpener.h"
#include "app/about/MimeTypeName.h"
#include "common/core/version/FileVersionInfo.h"
#include "common/widgets/Accessibility.h"
#include "common/widgets/ClickLabel.h"
#include "common/widgets/FocusRing.h"
#include "common/widgets/FrameEstimate.h"
#include "common/widgets/PlainText.h"
#include "common/widgets/Fonts.h"
#include "common/widgets/Theme.h"

namespace {

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 324;
constexpr int kBorder = 5;
// The two borders leave 440 - 10 = 430 pixels, so the right panel gets 430 - 200 = 230.
constexpr int kLeftWidth = 200;

const QString kSansSerif = QStringLiteral("MS Sans Serif");
const QString kComic = QStringLiteral("Comic Sans MS");

// Sizes are in pixels because the labels have fixed pixel heights; point sizes would change with
// the screen's font resolution and could be cut off.
QFont PixelFont(const QString& family, int pixels, bool bold = false, bool italic = false) {
  QFont font(kv::InstalledFamily(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Changes one role in a copy of the widget's palette, so its other colours stay as they were.
void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette pal = widget->palette();
  pal.setColor(QPalette::WindowText, color);
  widget->setPalette(pal);
}

// The desktop's own colours with every role set, so the right panel keeps
// them although the window around it is black.
QPalette DesktopPalette() {
  QPalette pal = QApplication::palette();
  // A role whose mask bit is clear is taken from the parent widget. Setting all bits keeps the
  // dialog's black Window colour out of the panel.
  pal.setResolveMask(~QPalette::ResolveMask{0});
  return pal;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QFont& font) {
  // Most of them show the executable's name and version resource.
  auto* label = kv::Plain(new QLabel(parent));
  label->setObjectName(QLatin1String(name));
  label->setFont(font);
  return label;
}

}  // namespace

// Describes the running program itself; the other constructor takes the path of the file to
// describe.
TkvAboutForm::TkvAboutForm(QWidget* parent) : TkvAboutForm(QCoreApplication::applicationFilePath(), parent) {}

TkvAboutForm::TkvAboutForm(const QString& executable, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TkvAboutForm"));
  // Only the close box: setting these through setWindowFlags would add the
  // window menu, which Qt gives every customised frame with a close box.
  overrideWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  QFont font(kv::InstalledFamily(kSansSerif));
  font.setPointSize(8);
  setFont(font);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  lbCopyright_ = MakeLabel(this, "lbCopyright", PixelFont(kComic, 11, false, true));
  lbCopyright_->setFixedHeight(25);
  lbCopyright_->setAlignment(Qt::AlignCenter);
  lbCopyright_->setAutoFillBackground(true);
  SetTextColor(lbCopyright_, kv::AccentColor());

  auto* panels = new QHBoxLayout;
  panels->setSpacing(0);
  panels->addWidget(CreateLeftPanel());
  panels->addWidget(CreateRightPanel());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  layout->setSpacing(0);
  layout->addLayout(panels);
  layout->addWidget(lbCopyright_);

  ReadVersionTexts(executable);
  BuildLanguageTable();
  SetMailTo(kv::DefaultMailTo());
  SetURLHomePage(kv::DefaultHomePage());
  SetHomePageTXT(kv::DefaultHomePageText());
  SetLanguage(language_);
  new TkvFocusRing(this);
}

QWidget* TkvAboutForm::CreateLeftPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("pnLeft"));
  panel->setFixedWidth(kLeftWidth);

  lbProjectName_ = MakeLabel(panel, "lbProjectName", PixelFont(kComic, 24, true));
  lbProjectName_->setFixedHeight(33);
  lbProjectName_->setAlignment(Qt::AlignCenter);
  SetTextColor(lbProjectName_, kv::AccentColor());

  imLogo_ = MakeLabel(panel, "imLogo", font());
  imLogo_->setAlignment(Qt::AlignCenter);
  imLogo_->setMinimumSize(1, 1);
  imLogo_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
  imLogo_->setPixmap(QPixmap(QStringLiteral(":/about/KelvaneLogo.png")));
  imLogo_->setAccessibleName(QStringLiteral("Kelvane logo"));

  auto makeLink = [&](const char* name) {
    auto* link = new TkvClickLabel(panel);
    kv::Plain(link);
    link->setObjectName(QLatin1String(name));
    link->setFont(PixelFont(kSansSerif, 13));
    link->setFixedHeight(18);
    link->setAlignment(Qt::AlignCenter);
    link->setCursor(Qt::PointingHandCursor);
    // Reached by Tab as well, and announced as the link it is.
    link->setFocusPolicy(Qt::StrongFocus);
    kv::SetAccessibleRole(link, QAccessible::Link);
    SetTextColor(link, kv::AccentColor());
    link->installEventFilter(this);
    return link;
  };
  lbMailTo_ = makeLink("lbMailTo");
  lbURLHomePage_ = makeLink("lbURLHomePage");
  connect(lbMailTo_, &TkvClickLabel::clicked, this, [this] { kv::OpenLink(QUrl(mailTo_)); });
  connect(lbURLHomePage_, &TkvClickLabel::clicked, this, [this] { kv::OpenLink(QUrl(urlHomePage_)); });

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(lbProjectName_);
  layout->addWidget(imLogo_, 1);
  layout->addWidget(lbMailTo_);
  layout->addWidget(lbURLHomePage_);
  return panel;
}

QWidget* TkvAboutForm::CreateRightPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("pnRight"));
  panel->setPalette(DesktopPalette());
  // A child widget does not paint its own background by default; without this the black of the
  // dialog would show through.
  panel->setAutoFillBackground(true);

  pcAbout_ = new QTabWidget(panel);
  pcAbout_->setObjectName(QStringLiteral("pcAbout"));
  pcAbout_->setFixedHeight(232);
  // The titles stay empty until SetLanguage sets them by index, so the version page must remain
  // tab 0 and the credits page tab 1.
  pcAbout_->addTab(CreateVersionPage(), QString());
  pcAbout_->addTab(CreateCreditsPage(), QString());

  btClose_ = new QPushButton(QStringLiteral("OK"), panel);
  btClose_->setObjectName(QStringLiteral("btClose"));
  btClose_->setFixedSize(81, 56);
  btClose_->setDefault(true);
  connect(btClose_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(1, 0, 1, 0);
  layout->setSpacing(0);
  layout->addWidget(pcAbout_);
  layout->addStretch(1);
  layout->addWidget(btClose_, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return panel;
}

QWidget* TkvAboutForm::CreateVersionPage() {
  // Made without a parent; addTab hands the page to the tab widget, which then owns it.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsVersion"));
  gbVersion_ = new QGroupBox(page);
  gbVersion_->setObjectName(QStringLiteral("gbVersion"));
  lblEXE_ = MakeLabel(gbVersion_, "lblEXE", PixelFont(kSansSerif, 13, true));
  lblVersionEXE_ = MakeLabel(gbVersion_, "lblVersionEXE", PixelFont(kSansSerif, 11));
  lblDateEXE_ = MakeLabel(gbVersion_, "lblDateEXE", PixelFont(kSansSerif, 11));
  auto* labels = new QVBoxLayout(gbVersion_);
  for (QLabel* label : {lblEXE_, lblVersionEXE_, lblDateEXE_}) {
    SetTextColor(label, Qt::black);
    labels->addWidget(label);
  }
  labels->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(kBorder, 0, kBorder, 0);
  layout->addWidget(gbVersion_);
  return page;
}

QWidget* TkvAboutForm::CreateCreditsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsCredits"));
  gbCredits_ = new QGroupBox(page);
  gbCredits_->setObjectName(QStringLiteral("gbCredits"));
  lblCredits_ = MakeLabel(gbCredits_, "lblCredits", font());
  lblCredits_->setWordWrap(true);
  lblCredits_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbCredits_ = new QListWidget(gbCredits_);
  lbCredits_->setObjectName(QStringLiteral("lbCredits"));
  // The list is never shown and serves as a sorted store: names come out in order however they
  // were added, and duplicates are kept.
  lbCredits_->setSortingEnabled(true);
  lbCredits_->hide();
  auto* labels = new QVBoxLayout(gbCredits_);
  labels->addWidget(lblCredits_);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(kBorder, 0, kBorder, 0);
  layout->addWidget(gbCredits_);
  return page;
}

void TkvAboutForm::ReadVersionTexts(const QString& executable) {
  const QFileInfo file(executable);
  kv::TFileVersionInfo info;
  // MimeTypeDescription is passed in as the function that names the file's type.
  kv::ReadFileVersionInfo(executable.toStdString(), info, kv::MimeTypeDescription);
  QString exe = file.fileName();
  if (info.IsPreRelease) exe += QStringLiteral(" (Pre-ßeta)");
  kv::SetPlainText(lblEXE_, exe);
  kv::SetPlainText(lbProjectName_, QString::fromStdString(info.ProductName));
  kv::SetPlainText(lbCopyright_, QString::fromStdString(info.LegalCopyRight));
  kv::SetPlainText(lblVersionEXE_, QStringLiteral("  ") + QString::fromStdString(info.FileVersion));
  // The date is the file's last modification, not a build date stored in it. The leading spaces
  // indent this line and the version under the file name.
  kv::SetPlainText(lblDateEXE_, QStringLiteral("  ") + kv::FileDateText(file.lastModified(), QLocale()));
}

// Lists 2 to 5 stay empty and so show English entry by entry.
void TkvAboutForm::BuildLanguageTable() {
  auto& english = langTable_[0];
  auto& swedish = langTable_[1];
  english[1] = "About ";
  swedish[1] = "Om ";
  english[7] = "Version";
  swedish[7] = "Version";
  english[8] = "File information";
  swedish[8] = "Filinformation";
  english[11] = "Credits";
  swedish[11] = "Tack";
  english[12] = " to ";
  swedish[12] = " för er medverkan ";
  english[13] = "Built on:";
  swedish[13] = "Byggt på:";
  english[14] = "Kelvane is free software under the GPL-3.0-or-later.";
  swedish[14] = "Kelvane är fri programvara under GPL-3.0-or-later.";
  english[15] = "Pages";
  swedish[15] = "Sidor";
}

// The libraries the program is built on, after the credited people: a user
// of a free program is owed their names and licences.
QString TkvAboutForm::LibraryCredits() const {
  // Names in showEvent each end with a line break, so the one at the start here makes a blank line
  // after them. qVersion() gives the Qt version in use at run time, which can differ from the one
  // compiled against.
  return QLatin1Char('\n') + Text(13) + QLatin1Char('\n') +
         QStringLiteral("Qt %1 (LGPL-3.0-only)\n"
                        "Exiv2 (GPL-2.0-or-later)\n"
                        "Expat (MIT), zlib (Zlib)\n\n")
             .arg(QLatin1String(qVersion())) +
         Text(14);
}

// Looks the key up in the current language on each call, so text already placed in a widget stays
// in the old language until it is set again.
QString TkvAboutForm::Text(int key) const {
  return QString::fromStdString(kv::LangString(language_, langTable_, key));
}

void TkvAboutForm::SetLanguage(int value) {
  language_ = value;
  setWindowTitle(Text(1) + QStringLiteral("Kelvane"));
  pcAbout_->setTabText(0, Text(7));
  gbVersion_->setTitle(Text(8));
  pcAbout_->setTabText(1, Text(11));
  pcAbout_->tabBar()->setAccessibleName(Text(15));
  gbCredits_->setTitle(Text(12));
}

void TkvAboutForm::SetMailTo(const QString& value) {
  mailTo_ = value;
  lbMailTo_->setText(kv::MailAddressOf(value));
  lbMailTo_->setAccessibleName(lbMailTo_->text());
}

void TkvAboutForm::SetHomePageTXT(const QString& value) {
  homePageTxt_ = value;
  lbURLHomePage_->setText(value);
  lbURLHomePage_->setAccessibleName(value);
}

// Adds to the names already there. While the dialog is open the visible text does not change, as
// it is put together in showEvent.
void TkvAboutForm::AddCredits(const QStringList& names) {
  lbCredits_->addItems(names);
  lbCredits_->clearSelection();
}

void TkvAboutForm::showEvent(QShowEvent* event) {
  QString credits;
  for (int i = 0; i < lbCredits_->count(); ++i) credits += lbCredits_->item(i)->text() + QLatin1Char('\n');
  kv::SetPlainText(lblCredits_, credits + LibraryCredits());
  pcAbout_->setCurrentIndex(0);
  // The links come first in the tab order, but Return belongs to OK.
  btClose_->setFocus(Qt::OtherFocusReason);
  CentreOverOwner();
  QDialog::showEvent(event);
}

// The outer frame is centred. The window manager frames the window only
// once it is shown, so the frame is the one it says it would give it; the
// client is then placed inside, where the frame will go round it.
void TkvAboutForm::CentreOverOwner() {
  const QWidget* owner = parentWidget();
  const QMargins frame = EstimateFrameMargins(windowFlags()).value_or(QMargins());
  QRect outer = geometry().marginsAdded(frame);
  // At a first run the main window is not shown yet: centre on its screen.
  if (owner && owner->window()->isVisible())
    outer.moveCenter(owner->window()->frameGeometry().center());
  else if (const QScreen* screen = owner ? owner->screen() : this->screen())
    outer.moveCenter(screen->availableGeometry().center());
  else
    return;
  setGeometry(outer.marginsRemoved(frame));
}

bool TkvAboutForm::eventFilter(QObject* watched, QEvent* event) {
  const bool isLink = watched == lbMailTo_ || watched == lbURLHomePage_;
  if (isLink && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
    // The cast holds because isLink has shown that watched is one of the two link labels.
    auto* link = static_cast<QLabel*>(watched);
    QFont font = link->font();
    font.setBold(event->type() == QEvent::Enter);
    link->setFont(font);
  }
  // The hover events are passed on as well, so the label still handles them itself.
  return QDialog::eventFilter(watched, event);
}
