// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/FocusRing.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class FocusRingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(300, 200);
    field_ = new QLineEdit(&window_);
    field_->setGeometry(20, 20, 100, 21);
    box_ = new QCheckBox(&window_);
    box_->setGeometry(20, 60, 15, 17);
    caption_ = new QLabel(QStringLiteral("Fixed Decimals"), &window_);
    caption_->setGeometry(37, 62, 90, 13);
    caption_->setBuddy(box_);
    title_ = new QLabel(QStringLiteral("Title"), &window_);
    title_->setGeometry(20, 35, 60, 13);
    title_->setBuddy(box_);  // above the box, not beside it
    ring_ = new TkvFocusRing(&window_);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  QWidget window_;
  QLineEdit* field_;
  QCheckBox* box_;
  QLabel* caption_;
  QLabel* title_;
  TkvFocusRing* ring_;
};

// The ring follows the focus as Tab moves it, lies around the control on top
// of everything, and takes in the caption beside a control but not a title
// above it.
TEST_F(FocusRingTest, SurroundsTheFocusedControlAndTheCaptionBesideIt) {
  field_->setFocus();
  ASSERT_TRUE(ring_->isVisible());
  EXPECT_EQ(ring_->Target(), field_);
  EXPECT_EQ(ring_->geometry(), field_->geometry().adjusted(-4, -4, 4, 4));

  QTest::keyClick(field_, Qt::Key_Tab);
  ASSERT_EQ(ring_->Target(), box_);
  EXPECT_TRUE(ring_->geometry().contains(caption_->geometry()));
  EXPECT_TRUE(ring_->geometry().contains(box_->geometry()));
  EXPECT_FALSE(ring_->geometry().intersects(title_->geometry()));

  box_->move(20, 120);
  EXPECT_TRUE(ring_->geometry().contains(box_->geometry()));
  box_->hide();  // the focus moves on; a hidden control has no ring
  EXPECT_NE(ring_->Target(), box_);
}

// A panel that moves (Slim view shifts every panel up) takes the ring along
// with the control inside it.
TEST_F(FocusRingTest, FollowsTheControlWhenItsPanelMoves) {
  auto* panel = new QWidget(&window_);
  panel->setGeometry(0, 100, 200, 60);
  auto* inner = new QLineEdit(panel);
  inner->setGeometry(10, 10, 80, 21);
  panel->show();
  inner->setFocus();
  ASSERT_EQ(ring_->Target(), inner);
  panel->move(0, 70);
  EXPECT_EQ(ring_->geometry(), QRect(10, 80, 80, 21).adjusted(-4, -4, 4, 4));
}

// A control of another window takes the focus: this window shows no ring.
TEST_F(FocusRingTest, HidesWhileTheFocusIsInAnotherWindow) {
  field_->setFocus();
  QWidget other;
  auto* elsewhere = new QLineEdit(&other);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  elsewhere->setFocus();
  EXPECT_FALSE(ring_->isVisible());
  EXPECT_EQ(ring_->Target(), nullptr);
}

}  // namespace
