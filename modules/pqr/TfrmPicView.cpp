// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/TfrmPicView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "common/widgets/Fonts.h"
#include "common/widgets/Taskbar.h"
#include "modules/pqr/PictureView.h"

// Shows one picture on a black full-screen window and keeps the taskbar disabled and hidden while
// it is up. Open hands the picture to the view, then places and shows the window; a click on the
// picture or Escape closes it. Showing and hiding drive the taskbar, so showEvent and hideEvent
// have to stay exact opposites.
TfrmPicView::TfrmPicView(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmPicView");
  setWindowTitle(QStringLiteral("frmPicView"));
  setAccessibleName(tr("Picture preview"));
  setFont(kv::WindowFont());
  setWindowModality(Qt::ApplicationModal);
  setFocusPolicy(Qt::StrongFocus);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
  resize(543, 375);

  imMain_ = new TkvPictureView(this);
  imMain_->setObjectName("imMain");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(imMain_);
  connect(imMain_, &TkvPictureView::clicked, this, &QWidget::close);
}

const QImage& TfrmPicView::Picture() const { return imMain_->Picture(); }

void TfrmPicView::Open(const QImage& picture, QScreen* screen) {
  // Set before the window is shown, so it does not come up with the picture of the previous
  // showing.
  imMain_->SetPicture(picture);
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Placed on the monitor first, so full screen covers that one.
  if (screen) {
    setScreen(screen);
    setGeometry(screen->geometry());
  }
  showFullScreen();
  // Escape reaches keyPressEvent only while this window has the keyboard, so it is activated and
  // focused after showing.
  raise();
  activateWindow();
  setFocus();
}

void TfrmPicView::ShowPicture(const QImage& picture) { imMain_->SetPicture(picture); }

void TfrmPicView::showEvent(QShowEvent* event) {
  kv::SetTaskbarEnabled(false);
  kv::SetTaskbarVisible(false);
  QWidget::showEvent(event);
}

// Hiding is what every way of closing does, so the taskbar comes back whatever closed it.
void TfrmPicView::hideEvent(QHideEvent* event) {
  kv::SetTaskbarEnabled(true);
  kv::SetTaskbarVisible(true);
  QWidget::hideEvent(event);
}

void TfrmPicView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

