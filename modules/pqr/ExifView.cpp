#include "modules/pqr/ExifView.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "modules/pqr/Caption.h"

namespace {

constexpr int kCaptionHeight = 18;
constexpr int kStripWidth = 260;
constexpr int kStripHeight = 13 * 18 + 4;
constexpr int kPagesWidth = 258;
constexpr int kRowHeight = 18;

struct PageSpec {
  const char* name;
  const char* caption;
};
constexpr std::array<PageSpec, TkvExifView::PageCount> kPages{{
    {"vleEXIF", "EXIF"},
    {"vleMaker", "Maker"},
    {"vleIPTC", "IPTC"},
    {"vleThumbnail", "Thumbnail"},
    {"vleComment", "Comment"},
}};

QTableWidget* MakeGrid(const PageSpec& spec) {
  auto* grid = new QTableWidget(0, 2);
  grid->setObjectName(QString::fromLatin1(spec.name));
  grid->setAccessibleName(QString::fromLatin1(spec.caption));
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->setColumnWidth(0, 110);
  grid->setColumnWidth(1, 134);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

}  // namespace

TkvExifView::TkvExifView(QWidget* parent) : QWidget(parent) {
  setObjectName("pnEXIF");
  QLabel* caption = kv::MakeCaption(this, "lbEXIF", QStringLiteral("EXIF"));
  caption->setGeometry(0, 0, kStripWidth, kCaptionHeight - 2);

  cabtEXIF_ = new QWidget(this);
  cabtEXIF_->setObjectName("cabtEXIF");
  cabtEXIF_->setAccessibleName(tr("EXIF summary"));
  cabtEXIF_->setAutoFillBackground(true);
  QPalette stripPal = cabtEXIF_->palette();
  stripPal.setColor(QPalette::Window, Qt::black);
  cabtEXIF_->setPalette(stripPal);
  cabtEXIF_->setGeometry(0, kCaptionHeight, kStripWidth, kStripHeight);

  pcEXIF_ = new QTabWidget(this);
  pcEXIF_->setObjectName("pcEXIF");
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    grids_[i] = MakeGrid(kPages[i]);
    pcEXIF_->addTab(grids_[i], QString::fromLatin1(kPages[i].caption));
  }
  pcEXIF_->setCurrentIndex(Exif);
  pcEXIF_->setGeometry(kStripWidth + 6, 0, kPagesWidth, kCaptionHeight + kStripHeight);
}
