#pragma once

#include <QWidget>

#include <array>

class QTabWidget;
class QTableWidget;

// The EXIF view pnEXIF: the summary strip cabtEXIF on the left and the page
// control pcEXIF with one name/value grid per kind of embedded data.
class TkvExifView : public QWidget {
  Q_OBJECT

 public:
  // The grids in page order.
  enum Page { Exif, Maker, Iptc, Thumbnail, Comment, PageCount };

  explicit TkvExifView(QWidget* parent = nullptr);

  QWidget* SummaryStrip() const { return cabtEXIF_; }
  QTableWidget* Grid(Page page) const { return grids_[page]; }

 private:
  QWidget* cabtEXIF_;
  QTabWidget* pcEXIF_;
  std::array<QTableWidget*, PageCount> grids_{};
};
