// SPDX-License-Identifier: GPL-3.0-or-later
// The metadata grids have no title row: the user resizes their columns by
// dragging the line between them inside the grid.
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <utility>

#include "modules/pqr/tests/PanelFixture.h"

namespace {

class ExifGridColumnsTest : public PicturePanelTest {
 protected:
  void SetUp() override {
    PicturePanelTest::SetUp();
    Drop({Write("camera.jpg",
                kv::samples::JpegWith(kv::samples::PatternPicture(64, 48), kv::samples::CameraLikeJpeg()))});
    ASSERT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    grid_ = Find<QTableWidget>("vleEXIF");
    ASSERT_GT(grid_->rowCount(), 6);
    viewport_ = grid_->viewport();
    ASSERT_EQ(grid_->columnWidth(0), 110);
    valueWidth_ = grid_->columnWidth(1);
  }

  // The middle of a row, seen from the grid's viewport.
  int RowY(int row) const { return grid_->rowViewportPosition(row) + grid_->rowHeight(row) / 2; }
  // The pointer moved there with no button held, as the window system reports it.
  void Hover(QWidget* viewport, int x, int y) const { QTest::mouseMove(viewport, QPoint(x, y)); }
  bool ShowsResizeCursor(const QWidget* viewport) const { return viewport->cursor().shape() == Qt::SplitHCursor; }
  QList<QPoint> Selected() const {
    QList<QPoint> cells;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes())
      cells << QPoint(index.column(), index.row());
    std::sort(cells.begin(), cells.end(),
              [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    return cells;
  }

  QTableWidget* grid_ = nullptr;
  QWidget* viewport_ = nullptr;
  int valueWidth_ = 0;
};

// The pointer shows the resize cursor within a few pixels of the line after
// the name column, on every page's grid, and only there.
TEST_F(ExifGridColumnsTest, ThePointerShowsTheResizeCursorOnlyNearTheLineBetweenTheColumns) {
  auto* pages = Find<QTabWidget>("pcEXIF");
  const std::pair<int, bool> places[] = {{110, true},  {107, true}, {113, true},  {106, false},
                                         {114, false}, {50, false}, {200, false}, {2, false}};
  for (int page = 0; page < pages->count(); ++page) {
    if (!pages->isTabVisible(page)) continue;
    pages->setCurrentIndex(page);
    QCoreApplication::sendPostedEvents();
    auto* grid = pages->currentWidget()->findChild<QTableWidget*>();
    ASSERT_NE(grid, nullptr) << page;
    ASSERT_TRUE(grid->isVisible()) << page;
    for (const auto& [x, near] : places) {
      Hover(grid->viewport(), x, 9);
      EXPECT_EQ(ShowsResizeCursor(grid->viewport()), near) << grid->objectName().toStdString() << " at " << x;
    }
  }
}

// A left-button drag from the line moves it: the name column takes the
// distance dragged, down to a few pixels, the value column keeps its width and
// moves along, and nothing is selected on the way.
TEST_F(ExifGridColumnsTest, ADragFromTheLineResizesTheNameColumn) {
  struct Drag {
    int from;
    int to;
    int width;
  };
  const Drag drags[] = {
      {110, 150, 150}, {108, 170, 172}, {113, 60, 57}, {110, -30, 5}, {111, 400, 399},
  };
  const QModelIndex current = grid_->currentIndex();
  const QList<QPoint> selected = Selected();
  for (const Drag& drag : drags) {
    grid_->setColumnWidth(0, 110);
    const int y = RowY(3);
    Hover(viewport_, drag.from, y);
    QTest::mousePress(viewport_, Qt::LeftButton, {}, QPoint(drag.from, y));
    QTest::mouseMove(viewport_, QPoint((drag.from + drag.to) / 2, y + 20));
    EXPECT_TRUE(ShowsResizeCursor(viewport_)) << "the cursor stays while dragging from " << drag.from;
    QTest::mouseMove(viewport_, QPoint(drag.to, y + 40));
    QTest::mouseRelease(viewport_, Qt::LeftButton, {}, QPoint(drag.to, y + 40));
    EXPECT_EQ(grid_->columnWidth(0), drag.width) << drag.from << " to " << drag.to;
    EXPECT_EQ(grid_->columnWidth(1), valueWidth_) << drag.from << " to " << drag.to;
    EXPECT_EQ(grid_->columnViewportPosition(1), drag.width) << "the value column follows";
    EXPECT_EQ(grid_->currentIndex(), current) << drag.from << " to " << drag.to;
    EXPECT_EQ(Selected(), selected) << drag.from << " to " << drag.to;
    // Released: moving on resizes nothing.
    Hover(viewport_, drag.to + 30, y);
    EXPECT_EQ(grid_->columnWidth(0), drag.width);
  }
}

// A press away from the line selects as it always did, by a click or by
// dragging over the cells, and leaves both widths alone.
TEST_F(ExifGridColumnsTest, APressAwayFromTheLineSelectsAndResizesNothing) {
  QTest::mouseClick(viewport_, Qt::LeftButton, {}, QPoint(180, RowY(1)));
  EXPECT_EQ(grid_->currentIndex(), grid_->model()->index(1, 1));
  EXPECT_EQ(Selected(), QList<QPoint>{QPoint(1, 1)});

  QTest::mousePress(viewport_, Qt::LeftButton, {}, QPoint(50, RowY(2)));
  QTest::mouseMove(viewport_, QPoint(70, RowY(3)));
  QTest::mouseMove(viewport_, QPoint(90, RowY(4)));
  QTest::mouseRelease(viewport_, Qt::LeftButton, {}, QPoint(90, RowY(4)));
  EXPECT_EQ(grid_->currentIndex(), grid_->model()->index(4, 0));
  EXPECT_EQ(Selected(), (QList<QPoint>{QPoint(0, 2), QPoint(0, 3), QPoint(0, 4)}));
  EXPECT_EQ(grid_->columnWidth(0), 110);
  EXPECT_EQ(grid_->columnWidth(1), valueWidth_);
  EXPECT_FALSE(ShowsResizeCursor(viewport_));
}

// The second press of a double click on the line takes hold of it as the
// first did, instead of selecting the cell beside it.
TEST_F(ExifGridColumnsTest, ADoubleClickOnTheLineHoldsItAndSelectsNothing) {
  const int y = RowY(2);
  QTest::mousePress(viewport_, Qt::LeftButton, {}, QPoint(110, y));
  QTest::mouseRelease(viewport_, Qt::LeftButton, {}, QPoint(110, y));
  QTest::mouseDClick(viewport_, Qt::LeftButton, {}, QPoint(110, y));
  QTest::mouseMove(viewport_, QPoint(140, y));
  QTest::mouseRelease(viewport_, Qt::LeftButton, {}, QPoint(140, y));
  EXPECT_EQ(grid_->columnWidth(0), 140);
  EXPECT_TRUE(Selected().isEmpty());
}

// A drag whose release never arrived (a pop-up took the mouse) ends at the
// next move without a button: hovering resizes nothing afterwards.
TEST_F(ExifGridColumnsTest, ADragWhoseReleaseWentElsewhereEndsAtTheNextMove) {
  const int y = RowY(2);
  QTest::mousePress(viewport_, Qt::LeftButton, {}, QPoint(110, y));
  QTest::mouseMove(viewport_, QPoint(130, y));
  ASSERT_EQ(grid_->columnWidth(0), 130);
  QMouseEvent unheld(QEvent::MouseMove, QPointF(170, y), viewport_->mapToGlobal(QPointF(170, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport_, &unheld);
  EXPECT_EQ(grid_->columnWidth(0), 130);
  QTest::mouseRelease(viewport_, Qt::LeftButton, {}, QPoint(170, y));  // QTest's own record of the button
  Hover(viewport_, 60, y);
  EXPECT_EQ(grid_->columnWidth(0), 130);
}

// Right to left, the name column lies on the right and its line is its left
// edge; dragging that line to the left widens it.
TEST_F(ExifGridColumnsTest, RightToLeftTheLineIsTheNameColumnsLeftEdge) {
  panel_->setLayoutDirection(Qt::RightToLeft);
  QCoreApplication::sendPostedEvents();
  const int line = grid_->columnViewportPosition(0);
  ASSERT_EQ(line + 110, viewport_->width());
  const int y = RowY(2);
  Hover(viewport_, line, y);
  EXPECT_TRUE(ShowsResizeCursor(viewport_));
  QTest::mousePress(viewport_, Qt::LeftButton, {}, QPoint(line + 1, y));
  QTest::mouseMove(viewport_, QPoint(line - 29, y));
  QTest::mouseRelease(viewport_, Qt::LeftButton, {}, QPoint(line - 29, y));
  EXPECT_EQ(grid_->columnWidth(0), 140);
  EXPECT_EQ(grid_->columnWidth(1), valueWidth_);
}

}  // namespace
