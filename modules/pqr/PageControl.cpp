// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/PageControl.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QTabBar>

namespace {
constexpr int kTabTopAndBottomPadding = 2;
}  // namespace

// The desktop's style, with the room around a tab's caption replaced.
class TkvTabRoomStyle : public QProxyStyle {
 public:
  int sidePadding = 4;

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 2 * sidePadding;
    if (metric == PM_TabBarTabVSpace) return 2 * kTabTopAndBottomPadding;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

TkvPageControl::TkvPageControl(QWidget* parent) : QTabWidget(parent), tabStyle_(new TkvTabRoomStyle) {
  QTabBar* bar = tabBar();
  tabStyle_->setParent(bar);
  bar->setStyle(tabStyle_);
  QPalette system = QApplication::palette();
  system.setResolveMask(~QPalette::ResolveMask(0));  // every role its own, none from the panel
  bar->setPalette(system);
}

void TkvPageControl::SetTabSidePadding(int pixels) { tabStyle_->sidePadding = pixels; }
