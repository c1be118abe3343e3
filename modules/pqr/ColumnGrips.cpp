// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/ColumnGrips.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <cstdlib>

namespace {

// How far from a column's edge the pointer still takes hold of it, either side.
constexpr int kGrip = 3;
// A column dragged narrower keeps this much, so its edge can be found again.
constexpr int kMinWidth = 5;

// Watches the grid's viewport, where the pointer meets the lines between the
// columns; the hidden title row would have the handles otherwise.
class ColumnGrips : public QObject {
 public:
  explicit ColumnGrips(QTableView* grid) : QObject(grid->viewport()), grid_(grid) {
    // The title row's own least width, taken from its face, is several times this.
    grid->horizontalHeader()->setMinimumSectionSize(kMinWidth);
    grid->viewport()->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int ColumnEndingAt(int x) const;
  void ShowGrip(bool shown) const;

  QTableView* grid_;
  int dragged_ = -1;  // the column whose edge is held, or -1
  int pressX_ = 0;
  int pressWidth_ = 0;
};

bool ColumnGrips::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const int x = mouse->position().toPoint().x();
      if (dragged_ >= 0) {
        if (mouse->buttons() & Qt::LeftButton) {
          const int moved = grid_->isRightToLeft() ? pressX_ - x : x - pressX_;
          grid_->setColumnWidth(dragged_, std::max(kMinWidth, pressWidth_ + moved));
          return true;
        }
        dragged_ = -1;  // the release went elsewhere, as when a pop-up took the mouse
      }
      ShowGrip(ColumnEndingAt(x) >= 0);
      return false;
    }
    // The second press of a double click comes as a double click: it takes
    // hold of the edge too, rather than selecting the cell under it.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      if (dragged_ >= 0) return true;  // other buttons wait for the drag's end
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      pressX_ = mouse->position().toPoint().x();
      dragged_ = ColumnEndingAt(pressX_);
      if (dragged_ < 0) return false;
      pressWidth_ = grid_->columnWidth(dragged_);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (dragged_ < 0) return false;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        dragged_ = -1;
        ShowGrip(ColumnEndingAt(mouse->position().toPoint().x()) >= 0);
      }
      return true;
    }
    case QEvent::Leave:
      if (dragged_ < 0) ShowGrip(false);
      return false;
    default:
      return QObject::eventFilter(watched, event);
  }
}

// The shown column whose right edge (left edge right to left) is nearest to x
// within the grip, or -1.
int ColumnGrips::ColumnEndingAt(int x) const {
  const QHeaderView* columns = grid_->horizontalHeader();
  int nearest = -1;
  int distance = kGrip + 1;
  for (int visual = 0; visual < columns->count(); ++visual) {
    const int column = columns->logicalIndex(visual);
    if (columns->isSectionHidden(column)) continue;
    const int start = grid_->columnViewportPosition(column);
    const int edge = grid_->isRightToLeft() ? start : start + grid_->columnWidth(column);
    if (std::abs(x - edge) < distance) {
      distance = std::abs(x - edge);
      nearest = column;
    }
  }
  return nearest;
}

void ColumnGrips::ShowGrip(bool shown) const {
  if (shown)
    grid_->viewport()->setCursor(Qt::SplitHCursor);
  else
    grid_->viewport()->unsetCursor();
}

}  // namespace

namespace kv {

void AddColumnGrips(QTableView* grid) { new ColumnGrips(grid); }

}  // namespace kv
