// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The platform's style, except that the menu bar's overflow arrow is read
// from its image file when first drawn rather than when the menu bar is made.
// Reading any image file first loads every image format plugin to probe it,
// a tenth of start-up, for an arrow shown only when the menus do not fit.
class DeferredIconStyle : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;
};
