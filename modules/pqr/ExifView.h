// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QTabWidget;
class QTableWidget;
class TkvExifSummary;

// The EXIF view pnEXIF: the summary strip cabtEXIF on the left and the page
// control pcEXIF with one name/value grid per kind of embedded data.
class TkvExifView : public QWidget {
  Q_OBJECT

 public:
  // The grids in page order.
  enum Page { Exif, Maker, Iptc, Thumbnail, Comment, PageCount };

  explicit TkvExifView(QWidget* parent = nullptr);

  TkvExifSummary* Summary() const { return cabtEXIF_; }
  // A page's grid is made when its page is first shown or filled: the five
  // together are a large share of the panel's making.
  QTableWidget* Grid(Page page);

  // Fills the grid with one row per "name = value" line, in the lines' order:
  // the name is the text before the first "=", the value all after it, both
  // without surrounding blanks; a line without "=" is a value without name.
  static void FillPage(const std::vector<std::string>& lines, QTableWidget* grid);
  void ClearPages();

 private:
  TkvExifSummary* cabtEXIF_;
  QTabWidget* pcEXIF_;
  std::array<QWidget*, PageCount> pages_{};
  std::array<QTableWidget*, PageCount> grids_{};
};
