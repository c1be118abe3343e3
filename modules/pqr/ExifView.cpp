// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/pqr/ExifView.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "modules/pqr/Caption.h"
#include "modules/pqr/ColumnGrips.h"
#include "modules/pqr/ExifSummary.h"
#include "modules/pqr/PageControl.h"
#include "modules/pqr/core/PictureMetadata.h"

namespace {

constexpr int kCaptionHeight = 18;
constexpr int kStripWidth = 260;
constexpr int kStripHeight = 13 * 18 + 4;
constexpr int kPagesWidth = 258;
constexpr int kRowHeight = 18;
// What one slice of filling may hold the window for: well below what a user
// notices as a stall, and a few thousand rows of work on a fast machine.
constexpr qint64 kSliceMilliseconds = 8;

struct PageNames {
  const char* name;
  const char* caption;
};
constexpr std::array<PageNames, TkvExifView::PageCount> kPages{{
    {"vleEXIF", "EXIF"},
    {"vleMaker", "Maker"},
    {"vleIPTC", "IPTC"},
    {"vleThumbnail", "Thumbnail"},
    {"vleComment", "Comment"},
    {"vleXMP", "XMP"},
}};

QTableWidget* MakeGrid(const PageNames& page, QWidget* holder) {
  // The columns come after the headers are hidden: a shown header measures
  // its sections in a face of its own, whose loading would cost more than
  // the rest of the grid.
  auto* grid = new QTableWidget(holder);
  grid->setObjectName(QString::fromLatin1(page.name));
  grid->setAccessibleName(QString::fromLatin1(page.caption));
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setColumnCount(2);
  // Hidden, but a screen reader names each column by its header.
  grid->setHorizontalHeaderLabels({TkvExifView::tr("Tag"), TkvExifView::tr("Value")});
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid->setColumnWidth(0, 110);
  grid->setColumnWidth(1, 134);
  // Without a title row the lines between the columns are the handles.
  kv::AddColumnGrips(grid);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab go on to the next control, as everywhere in the
  // window; the arrow keys move from cell to cell.
  grid->setTabKeyNavigation(false);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid);
  return grid;
}

}  // namespace

TkvExifView::TkvExifView(QWidget* parent) : QWidget(parent) {
  setObjectName("pnEXIF");
  QLabel* caption = kv::MakeCaption(this, "lbEXIF", QStringLiteral("EXIF"));
  caption->setGeometry(0, 0, kStripWidth, kCaptionHeight - 2);

  cabtEXIF_ = new TkvExifSummary(this);
  cabtEXIF_->setGeometry(0, kCaptionHeight, kStripWidth, kStripHeight);

  pcEXIF_ = new TkvPageControl(this);
  pcEXIF_->setObjectName("pcEXIF");
  // All tabs side by side in the narrow page control, none behind arrows;
  // narrower while the XMP tab is there too.
  pcEXIF_->tabBar()->setUsesScrollButtons(false);
  // The tabs take the focus themselves: through the page control's focus
  // proxy both would report it to a screen reader.
  pcEXIF_->setFocusProxy(nullptr);
  pcEXIF_->setFocusPolicy(Qt::NoFocus);
  pcEXIF_->tabBar()->setFocusPolicy(Qt::StrongFocus);
  pcEXIF_->tabBar()->setAccessibleName(tr("Metadata pages"));
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    pages_[i] = new QWidget;
    pcEXIF_->addTab(pages_[i], QString::fromLatin1(kPages[i].caption));
  }
  connect(pcEXIF_, &TkvPageControl::currentChanged, this, [this](int page) {
    if (page >= 0) Grid(static_cast<Page>(page));
  });
  ShowXmpTab(false);
  pcEXIF_->setCurrentIndex(Exif);
  Grid(Exif);
  pcEXIF_->setGeometry(kStripWidth + 6, 0, kPagesWidth, kCaptionHeight + kStripHeight);
}

QTableWidget* TkvExifView::Grid(Page page) {
  if (!grids_[page]) grids_[page] = MakeGrid(kPages[page], pages_[page]);
  return grids_[page];
}

TkvExifView::Rows TkvExifView::RowsOf(const std::vector<std::string>& lines) {
  Rows rows;
  rows.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) {
    const kv::PageRow shown = kv::SplitPageLine(line);
    rows.append({QString::fromStdString(shown.name), QString::fromStdString(shown.value)});
  }
  return rows;
}

void TkvExifView::FillPages(PageRows pages) {
  ClearPages();
  pending_ = std::move(pages);
  ShowXmpTab(!pending_[Xmp].isEmpty());
  // Every grid is made now, also those left empty: each page has its grid once filled.
  for (int page = 0; page < PageCount; ++page) Grid(static_cast<Page>(page));
  filling_ = true;
  FillSlice();
}

void TkvExifView::FillSlice() {
  if (!filling_) return;  // cleared while the slice waited
  QElapsedTimer slice;
  slice.start();
  for (int page = 0; page < PageCount; ++page) {
    QTableWidget* grid = grids_[page];
    const Rows& rows = pending_[page];
    int& row = filled_[page];
    if (row < rows.size()) grid->setRowCount(static_cast<int>(rows.size()));
    for (; row < rows.size(); ++row) {
      if (slice.hasExpired(kSliceMilliseconds)) {
        QTimer::singleShot(0, this, &TkvExifView::FillSlice);
        return;
      }
      grid->setItem(row, 0, new QTableWidgetItem(rows[row].first));
      grid->setItem(row, 1, new QTableWidgetItem(rows[row].second));
    }
  }
  ClearPending();
  emit pagesFilled();
}

void TkvExifView::ClearPending() {
  filling_ = false;
  pending_ = {};
  filled_ = {};
}

void TkvExifView::ClearPages() {
  ClearPending();
  if (pcEXIF_->currentIndex() == Xmp) pcEXIF_->setCurrentIndex(Exif);
  ShowXmpTab(false);
  for (QTableWidget* grid : grids_)
    if (grid) grid->setRowCount(0);
}

void TkvExifView::ShowXmpTab(bool shown) {
  if (pcEXIF_->isTabVisible(Xmp) == shown) return;
  pcEXIF_->SetTabSidePadding(shown ? 1 : 4);
  pcEXIF_->setTabVisible(Xmp, shown);
}
