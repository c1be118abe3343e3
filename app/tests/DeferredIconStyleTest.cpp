// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DeferredIconStyle.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QToolButton>

namespace {

// Compares the icons of a DeferredIconStyle with those of its base style by rendering both to
// images of one size, since QIcon objects have no comparison of their own. One test asks the style
// directly, the other meets the arrow in a real menu bar.
QImage Drawn(const QIcon& icon, int size) { return icon.pixmap(size, size).toImage(); }

// The overflow arrows arrive late but look as the platform's style draws
// them; other icons are the platform's own.
TEST(DeferredIconStyleTest, DeferredArrowsDrawAsThePlatformStyleDrawsThem) {
  DeferredIconStyle style;
  for (QStyle::StandardPixmap icon :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_MessageBoxWarning}) {
    SCOPED_TRACE(icon);
    const QIcon platform = style.baseStyle()->standardIcon(icon);
    const QIcon ours = style.standardIcon(icon, nullptr, nullptr);
    ASSERT_FALSE(ours.isNull());
    for (int size : {8, 16, 32}) EXPECT_EQ(Drawn(ours, size), Drawn(platform, size)) << size;
    // Equal pictures at three sizes are not enough: the sizes an icon offers steer which one Qt
    // picks.
    EXPECT_EQ(ours.availableSizes(), platform.availableSizes());
  }
}

TEST(DeferredIconStyleTest, MenuBarTooNarrowForItsMenusShowsTheArrow) {
  // Declared before the bar, so it outlives it: setStyle() does not take ownership.
  DeferredIconStyle style;
  QMenuBar bar;
  bar.setStyle(&style);
  for (const char* title : {"Application", "View", "Module", "Help", "More", "Other"})
    bar.addMenu(QString::fromLatin1(title));
  // Too narrow for six menus, so the bar shows its overflow button.
  bar.resize(120, 24);
  bar.show();
  QToolButton* arrow = bar.findChild<QToolButton*>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_FALSE(Drawn(arrow->icon(), 16).isNull());
  EXPECT_EQ(Drawn(arrow->icon(), 16),
            Drawn(style.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16));
}

}  // namespace
