// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TkvVCForm.h"

#include <QStyle>

// Looks shared menu icons up in the widget style at each call and stores none itself.
TkvVCForm::TkvVCForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TkvVCForm");
  setAttribute(Qt::WA_DontShowOnScreen);
}

QIcon TkvVCForm::ImageList(Icon index) const {
  switch (index) {
    case Help:
      return style()->standardIcon(QStyle::SP_DialogHelpButton);
    case Exit:
      return style()->standardIcon(QStyle::SP_DialogCloseButton);
    case About:
      return style()->standardIcon(QStyle::SP_MessageBoxInformation);
  }
  // A value with no enumerator, such as 1, gives a null icon.
  return {};
}
